// The qntool commands that live in files of their own (one file per engine
// area); main.cpp's command table names them.
#pragma once

#include "tool_support.h"

namespace qntool {

int CommandComplete(const Args& args); int CommandHint(const Args& args); int CommandDeclarations(const Args& args);
int CommandOutline(const Args& args);  // commands_html.cpp
int CommandRun(const Args& args); int CommandDebug(const Args& args);  // commands_debug.cpp
}  // namespace qntool
