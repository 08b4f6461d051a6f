// THighlighterLexer: shows any TSynHighlighter (single or composite) in a
// QsciScintilla control, styling lazily only the lines the control asks for.
#include "editor/ui/highlighter_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <optional>
#include <string_view>

namespace quarn {
namespace {

using Sci = QsciScintillaBase;

// Styles 32 to 39 are Scintilla's own (default, line numbers, braces...).
constexpr int kFirstPredefinedStyle = 32;
constexpr int kPredefinedStyles = 8;
constexpr int kMaxStyle = 255;
constexpr std::uint32_t kBigStateFlag = 0x80000000u;

// The Windows system colour numbers of the stored encoding (0xFF0000nn) as
// palette roles.
std::optional<QPalette::ColorRole> SystemColourRole(int number) {
  switch (number) {
    case 1: case 4: case 15: return QPalette::Window;   // desktop, menu, button face
    case 5: return QPalette::Base;                       // window background
    case 7: case 9: return QPalette::WindowText;         // menu text, caption text
    case 8: return QPalette::Text;                       // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 16: return QPalette::Mid;                       // button shadow
    case 17: return QPalette::PlaceholderText;           // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;                     // button highlight
    case 21: return QPalette::Shadow;                    // dark 3D shadow
    case 22: return QPalette::Midlight;                  // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return std::nullopt;
  }
}

}  // namespace

QColor StoredColourToQColor(std::int32_t colour, const QColor& fallback) {
  if (colour == kNoColour) return fallback;
  if (colour < 0) {
    const auto role = SystemColourRole(colour & 0xFF);
    return role ? QApplication::palette().color(*role) : fallback;
  }
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::int32_t QColorToStoredColour(const QColor& colour) {
  return RgbColour(colour.red(), colour.green(), colour.blue());
}

THighlighterLexer::THighlighterLexer(QObject* parent) : QsciLexerCustom(parent) {}

int THighlighterLexer::StyleOfAttribute(int attribute) {
  const int style = attribute < kFirstPredefinedStyle ? attribute : attribute + kPredefinedStyles;
  return style <= kMaxStyle ? style : 0;
}

int THighlighterLexer::AttributeOfStyle(int style) const {
  if (!highlighter_ || style < 0 || style > kMaxStyle) return -1;
  if (style >= kFirstPredefinedStyle && style < kFirstPredefinedStyle + kPredefinedStyles) return -1;
  const int attribute = style < kFirstPredefinedStyle ? style : style - kPredefinedStyles;
  return attribute < static_cast<int>(highlighter_->Attributes().size()) ? attribute : -1;
}

void THighlighterLexer::SetHighlighter(TSynHighlighter* highlighter) {
  highlighter_ = highlighter;
  languageName_ = highlighter ? QByteArray::fromStdString(highlighter->LanguageName()) : QByteArray("Text");
  ResetLineStates();
  // Attaching again sends the new attributes' styles to the control.
  if (QsciScintilla* ed = editor()) ed->setLexer(this);
}

void THighlighterLexer::RefreshStyles() {
  const int count = highlighter_ ? static_cast<int>(highlighter_->Attributes().size()) : 1;
  for (int i = 0; i < count; ++i) {
    const int style = StyleOfAttribute(i);
    setColor(defaultColor(style), style);
    setPaper(defaultPaper(style), style);
    setFont(defaultFont(style), style);
  }
}

const char* THighlighterLexer::language() const { return languageName_.isEmpty() ? "Text" : languageName_.constData(); }

QString THighlighterLexer::description(int style) const {
  const int attribute = AttributeOfStyle(style);
  if (attribute < 0) return style == 0 ? QStringLiteral("Default") : QString();
  return QString::fromStdString(highlighter_->Attributes()[static_cast<size_t>(attribute)].name);
}

QColor THighlighterLexer::defaultColor(int style) const {
  const QColor fallback = QApplication::palette().color(QPalette::Text);
  const int attribute = AttributeOfStyle(style);
  if (attribute < 0) return fallback;
  return StoredColourToQColor(highlighter_->Attributes()[static_cast<size_t>(attribute)].foreground, fallback);
}

QColor THighlighterLexer::defaultPaper(int style) const {
  const QColor fallback = QApplication::palette().color(QPalette::Base);
  const int attribute = AttributeOfStyle(style);
  if (attribute < 0) return fallback;
  return StoredColourToQColor(highlighter_->Attributes()[static_cast<size_t>(attribute)].background, fallback);
}

// The editor's own font with the attribute's style bits (Scintilla styles
// have no strike-out).
QFont THighlighterLexer::defaultFont(int style) const {
  QFont font = editor() ? editor()->font() : QsciLexerCustom::defaultFont(style);
  const int attribute = AttributeOfStyle(style);
  if (attribute < 0) return font;
  const int bits = highlighter_->Attributes()[static_cast<size_t>(attribute)].style;
  font.setBold(bits & kStyleBold);
  font.setItalic(bits & kStyleItalic);
  font.setUnderline(bits & kStyleUnderline);
  return font;
}

void THighlighterLexer::setEditor(QsciScintilla* newEditor) {
  if (QsciScintilla* old = editor()) disconnect(old, nullptr, this, nullptr);
  QsciLexerCustom::setEditor(newEditor);
  ResetLineStates();
  if (!newEditor) return;
  connect(newEditor, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int, int linesAdded, int, int, int, int, int) {
            TextModified(position, type, linesAdded);
          });
  // Attaching makes the control ask for the whole text at once; only the
  // lines on screen are styled then, the rest as they are shown.
  attaching_ = true;
  QMetaObject::invokeMethod(this, [this] { attaching_ = false; }, Qt::QueuedConnection);
}

void THighlighterLexer::ResetLineStates() {
  bigStates_.clear();
  bigStateIndex_.clear();
  styledLines_ = 0;
  dirtyLast_ = -1;
}

void THighlighterLexer::TextModified(int position, int modificationType, int linesAdded) {
  if (!(modificationType & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT))) return;
  const int line = static_cast<int>(editor()->SendScintilla(Sci::SCI_LINEFROMPOSITION, position));
  if (line < styledLines_) styledLines_ = std::max(line + 1, styledLines_ + linesAdded);
  if (dirtyLast_ > line) dirtyLast_ = std::max(line, dirtyLast_ + linesAdded);
  dirtyLast_ = std::max(dirtyLast_, line + std::max(linesAdded, 0));
}

HighlightState THighlighterLexer::LineStartState(int line) const {
  if (line <= 0) return 0;
  const auto stored = static_cast<std::uint32_t>(editor()->SendScintilla(Sci::SCI_GETLINESTATE, line));
  if (!(stored & kBigStateFlag)) return stored;
  const std::uint32_t index = stored & ~kBigStateFlag;
  return index < bigStates_.size() ? bigStates_[index] : 0;
}

void THighlighterLexer::SetLineStartState(int line, HighlightState state) {
  std::uint32_t stored = static_cast<std::uint32_t>(state);
  if (state >= kBigStateFlag) {
    auto [it, added] = bigStateIndex_.try_emplace(state, static_cast<std::uint32_t>(bigStates_.size()));
    if (added) bigStates_.push_back(state);
    stored = it->second | kBigStateFlag;
  }
  editor()->SendScintilla(Sci::SCI_SETLINESTATE, line, static_cast<long>(stored));
}

int THighlighterLexer::LastVisibleLine() const {
  const long firstVisible = editor()->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
  const long onScreen = editor()->SendScintilla(Sci::SCI_LINESONSCREEN);
  return static_cast<int>(editor()->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, firstVisible + onScreen + 1));
}

void THighlighterLexer::styleText(int start, int end) {
  QsciScintilla* ed = editor();
  if (!ed) return;
  const int lineCount = static_cast<int>(ed->SendScintilla(Sci::SCI_GETLINECOUNT));
  const int docLength = static_cast<int>(ed->SendScintilla(Sci::SCI_GETLENGTH));
  end = std::min(end, docLength);
  int line = std::min(static_cast<int>(ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, start)), styledLines_);
  int lastLine = static_cast<int>(ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, std::max(end - 1, 0)));
  if (attaching_) lastLine = std::min(lastLine, LastVisibleLine());

  // The lines to style are made one contiguous range (moving the control's
  // gap only as far as needed); lines are found in it directly and the
  // styles of a run of lines go to the control in one call.
  int lineStart = static_cast<int>(ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, line));
  const int rangeEnd = lastLine + 1 < lineCount
                           ? static_cast<int>(ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, lastLine + 1))
                           : docLength;
  if (rangeEnd <= lineStart) return;
  const char* text = reinterpret_cast<const char*>(ed->SendScintilla(
                         Sci::SCI_GETRANGEPOINTER, lineStart, static_cast<long>(rangeEnd - lineStart))) -
                     lineStart;
  int runStart = lineStart;
  styles_.clear();
  const auto flush = [&] {
    if (styles_.empty()) return;
    startStyling(runStart);
    ed->SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<unsigned long>(styles_.size()), styles_.data());
    styles_.clear();
  };
  HighlightState state = LineStartState(line);
  for (; line <= lastLine && line < lineCount; ++line) {
    // A line ends at CR LF, LF or a lone CR, as the control counts lines.
    int lineEnd = lineStart;
    while (lineEnd < rangeEnd && text[lineEnd] != '\n' && text[lineEnd] != '\r') ++lineEnd;
    int nextStart = lineEnd;
    if (nextStart < rangeEnd && text[nextStart] == '\r') ++nextStart;
    if (nextStart < rangeEnd && text[nextStart] == '\n') ++nextStart;
    const int length = lineEnd - lineStart;
    char style = 0;
    int covered = 0;
    if (highlighter_) {
      tokens_.clear();
      state = highlighter_->HighlightLine(std::string_view(text + lineStart, static_cast<size_t>(length)), state,
                                          tokens_);
      // Tokens are trusted only as far as they stay inside the line in order.
      for (const HighlightToken& token : tokens_) {
        const int from = std::clamp(token.start, covered, length);
        const int to = std::clamp(token.start + token.length, from, length);
        if (from > covered) styles_.append(static_cast<size_t>(from - covered), 0);
        style = static_cast<char>(StyleOfAttribute(token.attribute));
        styles_.append(static_cast<size_t>(to - from), style);
        covered = to;
      }
    }
    styles_.append(static_cast<size_t>(nextStart - lineStart - covered), style);
    ++styledLineCount_;
    styledLines_ = std::max(styledLines_, line + 1);
    lineStart = nextStart;
    if (line + 1 >= lineCount) break;

    // Past the changed lines, a line that ends in the state the next line
    // started in leaves the styled lines after it as they are.
    const bool clean = line >= dirtyLast_;
    if (clean) dirtyLast_ = -1;
    const bool unchanged = clean && line + 1 < styledLines_ && LineStartState(line + 1) == state;
    SetLineStartState(line + 1, state);
    if (unchanged) {
      flush();
      const int resume = styledLines_;
      if (resume > lastLine || resume >= lineCount) return;
      lineStart = static_cast<int>(ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, resume));
      runStart = lineStart;
      line = resume - 1;  // the loop continues at resume
      state = LineStartState(resume);
    }
  }
  flush();
}

}  // namespace quarn
