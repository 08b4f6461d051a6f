// THighlighterLexer: shows any TSynHighlighter (single or composite) in a
// QsciScintilla control, styling lazily only the lines the control asks for.
#pragma once

#include <Qsci/qscilexercustom.h>

#include <QColor>
#include <cstdint>
#include <unordered_map>
#include <string>
#include <vector>

#include "editor/highlighter.h"

namespace quarn {

// A stored colour (0x00BBGGRR, negative system colours, kNoColour) as a Qt
// colour; kNoColour and unknown system colours give fallback.
QColor StoredColourToQColor(std::int32_t colour, const QColor& fallback);
// A Qt colour in the stored encoding 0x00BBGGRR.
std::int32_t QColorToStoredColour(const QColor& colour);

// One Scintilla style per attribute of the highlighter. Each line's start
// state lives in the control's line state (states that do not fit in 31
// bits are kept in a table and the line state holds their index). After an
// edit, lines are restyled from the first changed line until a line ends in
// the state the next line already started in; the lines after it keep their
// styles.
class THighlighterLexer : public QsciLexerCustom {
  Q_OBJECT

 public:
  explicit THighlighterLexer(QObject* parent = nullptr);

  // The highlighter shown (not owned; nullptr shows plain text). Its
  // attributes become styles and the text is styled again as it is shown.
  void SetHighlighter(TSynHighlighter* highlighter);
  TSynHighlighter* Highlighter() const { return highlighter_; }
  // The attributes' looks or the editor's font changed: the styles take
  // them at once.
  void RefreshStyles();

  // The style number of an attribute index.
  static int StyleOfAttribute(int attribute);

  // Lines highlighted since the counter was last reset (tests and benchmarks).
  long long StyledLines() const { return styledLineCount_; }
  void ResetStyledLines() { styledLineCount_ = 0; }

  const char* language() const override;
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QColor defaultPaper(int style) const override;
  QFont defaultFont(int style) const override;
  void styleText(int start, int end) override;
  void setEditor(QsciScintilla* editor) override;

 private:
  int AttributeOfStyle(int style) const;  // -1 when the style is not an attribute's
  HighlightState LineStartState(int line) const;
  void SetLineStartState(int line, HighlightState state);
  int LastVisibleLine() const;
  void TextModified(int position, int modificationType, int linesAdded);
  void ResetLineStates();

  TSynHighlighter* highlighter_ = nullptr;
  QByteArray languageName_;
  // States of 31 bits and more, by index; and the index of each.
  std::vector<HighlightState> bigStates_;
  std::unordered_map<HighlightState, std::uint32_t> bigStateIndex_;
  // Lines [0, styledLines_) have been styled, except those from the first
  // changed line through dirtyLast_ (-1: none), which must be styled again.
  int styledLines_ = 0;
  int dirtyLast_ = -1;
  bool attaching_ = false;
  long long styledLineCount_ = 0;
  std::vector<HighlightToken> tokens_;
  std::string styles_;  // the styles of the lines being styled, one byte each
};

}  // namespace quarn
