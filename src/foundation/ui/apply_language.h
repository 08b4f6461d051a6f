// Localisation of a window and everything it owns from the language files:
// captions, hints, list items and action texts, looked up by name and tag.
#pragma once

#include <QObject>
#include <QString>
#include <string>

class QWidget;

namespace quarn {

// The tag of components whose caption and hint are the shared texts of
// [CommonCtrls] in the common language file (any lower tag does the same).
inline constexpr int kCommonCtrlsTag = -1000000;

// Gives a component its name and tag, by which the language files find it.
template <typename T>
T* Named(T* object, const char* name, int tag = 0) {
  object->setObjectName(QString::fromLatin1(name));
  object->setProperty("tag", tag);
  return object;
}

// Localises window and the objects below it. Components are found by their
// objectName, their tag is the dynamic property "tag" (0 when missing), and
// actions name their action list in the dynamic property "actionList"
// ("actl1" when missing). An empty section means the window's objectName.
// Nothing happens when languageFile does not exist; an error ends the pass
// and leaves what was already set.
void ApplyLanguage(QWidget* window, const std::string& languageFile, const std::string& section,
                   int actionThreshold);

}  // namespace quarn
