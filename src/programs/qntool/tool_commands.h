// The qntool commands that live in files of their own (one file per engine
// area); main.cpp's command table names them.
#pragma once

#include "tool_support.h"

namespace qntool {

// commands_completion.cpp
int CommandComplete(const Args& args);
int CommandHint(const Args& args);
int CommandDeclarations(const Args& args);

// commands_html.cpp
int CommandOutline(const Args& args);

// commands_debug.cpp
int CommandRun(const Args& args);
int CommandDebug(const Args& args);

}  // namespace qntool
