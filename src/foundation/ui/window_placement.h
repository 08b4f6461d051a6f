// The window placement record: state and bounds of a window stored in one
// section of a settings file.
#pragma once

#include <string>

class QWidget;

namespace quarn {

class IniFile;

// Keys "WindowState" (0 minimised, 1 normal, 2 maximised), "Top", "Left",
// "Height" and "Width" (the window's normal bounds, whatever its state).
// Without an INI object the path is opened for the call; saving does nothing
// for an empty path. An empty section means the window's objectName.
void SaveWindowPlacement(IniFile* ini, const std::string& path, const QWidget* window,
                         const std::string& section);
// State 0 minimises, 2 maximises without touching the bounds, 1 makes the
// window normal and applies the stored bounds (each defaulting to the
// current one); any other state changes nothing.
void LoadWindowPlacement(IniFile* ini, const std::string& path, QWidget* window,
                         const std::string& section);

}  // namespace quarn
