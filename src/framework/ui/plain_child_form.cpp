// A plain text document window: loads a file's text, keeps its line-break
// convention, and saves it back. Serves until a program brings its own
// document windows.
#include "framework/ui/plain_child_form.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "foundation/file_utils.h"
#include "foundation/language_texts.h"
#include "foundation/ui/message_dialog.h"

namespace quarn {
namespace {

// The first line break of the text decides the file's convention.
std::string LineBreakOf(const std::string& text) {
  // For example, "a\r\nb" finds '\r' followed by '\n' and gives "\r\n", "a\rb" gives "\r", and
  // text without any break gives "\n".
  const auto at = text.find_first_of("\r\n");
  if (at == std::string::npos) return "\n";
  if (text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

// Every line break becomes LF, as the editing control holds them.
QString ToEditorText(const std::string& bytes) {
  QString text = QString::fromUtf8(bytes);
  // CRLF is replaced before lone CR, so each pair becomes one LF rather than two.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

TPlainChildForm::TPlainChildForm(TCustomMainForm* mainForm) : TMDIChildForm(mainForm) {
  setObjectName(QStringLiteral("frmChild"));
  editor_ = new QPlainTextEdit(this);
  editor_->setObjectName(QStringLiteral("Editor"));
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_);
  // The document's modified flag is forwarded as the form's modifiedChanged signal.
  connect(editor_->document(), &QTextDocument::modificationChanged, this, &TCustomChildForm::modifiedChanged);
  setFocusProxy(editor_);
}

bool TPlainChildForm::IsModified() const { return editor_->document()->isModified(); }

std::string TPlainChildForm::TextForFile() const {
  std::string text = editor_->toPlainText().toStdString();
  // LF files go out unchanged. Otherwise each LF expands; 1600 characters reserve room for 1700.
  if (lineBreak_ == "\n") return text;
  std::string converted;
  converted.reserve(text.size() + text.size() / 16);
  for (char ch : text) {
    if (ch == '\n') converted += lineBreak_;
    else converted += ch;
  }
  return converted;
}

bool TPlainChildForm::SaveToFile(const std::string& fileName, bool markSaved) {
  // On a write failure, message 5105 is shown and the modified flag is left as it was.
  if (!WriteFileBytes(fileName, TextForFile())) {
    ShowMessageDialog(FormatMessage(5105, {fileName}), DialogKind::Error, DialogButton::OK);
    return false;
  }
  // With markSaved false, the document stays marked as modified.
  if (markSaved) editor_->document()->setModified(false);
  return TMDIChildForm::SaveToFile(fileName, markSaved);
}

bool TPlainChildForm::LoadFromFile(const std::string& fileName) {
  // The base class runs first, and its result does not affect this one.
  TMDIChildForm::LoadFromFile(fileName);
  // An empty name loads as empty text, so the document starts with LF breaks.
  const auto bytes = fileName.empty() ? std::optional<std::string>("") : TryReadFileBytes(fileName);
  if (!bytes) {
    ShowMessageDialog(FormatMessage(5104, {fileName}), DialogKind::Error, DialogButton::OK);
    return false;
  }
  lineBreak_ = LineBreakOf(*bytes);
  editor_->setPlainText(ToEditorText(*bytes));
  editor_->document()->setModified(false);
  return true;
}

bool TPlainChildForm::WriteThrough(const std::string& fileName) { return WriteFileBytes(fileName, TextForFile()); }

void TPlainChildForm::InsertFile(const std::string& fileName) {
  // A file that cannot be read inserts nothing. The line-break convention stays that of the
  // document.
  if (const auto bytes = TryReadFileBytes(fileName)) editor_->insertPlainText(ToEditorText(*bytes));
}

// Recovery text uses the file's own line breaks.
std::string TPlainChildForm::RecoveryText() const { return TextForFile(); }

void TPlainChildForm::SetRecoveredText(const std::string& text) {
  lineBreak_ = LineBreakOf(text);
  editor_->setPlainText(ToEditorText(text));
  // Recovered text is marked modified, so it still has to be saved.
  editor_->document()->setModified(true);
}

}  // namespace quarn
