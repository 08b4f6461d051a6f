// Tests of the editor's Options dialog: Apply writes the settings, tells the
// browser about changed help paths and reaches the open editors; the page
// memory and the rebuilt extension filter.
#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "editor/file_types.h"
#include "editor/ui/frm_opts.h"
#include "editor/ui/highlighter_lexer.h"
#include "editor_window_fixture.h"
#include "foundation/ini_store.h"
#include "platform/window_messages.h"

using namespace quarn;
using namespace quarn::test;

namespace {

// Looks a child widget up by its object name; a missing widget fails the test by name and gives
// nullptr.
template <typename T>
T* Find(QWidget* dialog, const char* name) {
  T* found = dialog->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// setText alone does not emit editingFinished, so the signal is emitted to run the dialog's
// handler; that handler is what turns "/new/css" into "/new/css/".
void Type(QWidget* dialog, const char* name, const QString& text) {
  auto* edit = Find<QLineEdit>(dialog, name);
  edit->setText(text);
  emit edit->editingFinished();
}

// Stands for the running browser: records the copy-data it receives.
struct FakeBrowser : MessageTarget {
  // Private messages are ignored; only the copy-data is recorded.
  std::intptr_t OnPrivateMessage(int, std::intptr_t) override { return 0; }
  // Each copy-data is stored as "dwData:bytes" and the call answers 1.
  std::intptr_t OnCopyData(WindowHandle, std::uint64_t dwData, const std::string& bytes) override {
    received.push_back(std::to_string(dwData) + ":" + bytes);
    return 1;
  }
  std::vector<std::string> received;
};

}  // namespace

using FrmOpts = EditorWindowTest;

TEST_F(FrmOpts, ApplyWritesTheSettingsAndReachesOpenEditors) {
  TfrmChild* child = Open("a.js", "// note\n");
  TfrmOpts dialog(form_.get());
  Type(&dialog, "edtTabWidth", "4");
  // The font size, the tab width and the colour of the Comment attribute for Javascript are
  // changed before Apply.
  Find<QComboBox>(&dialog, "cmbFontSize")->setCurrentText("14");
  auto* language = Find<QComboBox>(&dialog, "cmbLanguage");
  language->setCurrentText("Javascript");
  Find<QComboBox>(&dialog, "cmbAttribute")->setCurrentText("Comment");
  Find<QComboBox>(&dialog, "cmbForeground")->setCurrentText("Red");
  Find<QPushButton>(&dialog, "btnApply")->click();

  const std::string settings = ProductSettingsFile();
  EXPECT_EQ(ReadIniInteger(settings, "Editor", "TabWidth", 0), 4);
  EXPECT_EQ(ReadIniInteger(settings, "Editor", "FontSize", 0), 14);
  const std::string hl = SharedSettingsFolder() + "hl.ini";
  EXPECT_EQ(ReadIniInteger(hl, "TSynJScriptSyn_Comment", "Foreground", 0), RgbColour(255, 0, 0));
  // Apply also writes sections for languages that were not edited, such as the HTML highlighter.
  EXPECT_TRUE(IniFile(hl).SectionExists("TSynHTMLSyn_Escape ampersand"));

  EXPECT_EQ(child->SynEdit1()->tabWidth(), 4);
  EXPECT_EQ(child->SynEdit1()->font().pointSize(), 14);
  const int comment = THighlighterLexer::StyleOfAttribute(child->Highlighter()->AttributeIndex("Comment"));
  EXPECT_EQ(child->Lexer()->color(comment), QColor(255, 0, 0));
  // Scintilla packs colours as blue-green-red, so red reads back as 0xFF.
  EXPECT_EQ(child->SynEdit1()->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, comment), 0xFF);
}

TEST_F(FrmOpts, HelpPathsAreNormalisedAndChangesToldToTheBrowser) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"", ""},
      {"http://host/ref", "http://host/ref/"},
      {"ms-help://MS.VSCC/", "ms-help://MS.VSCC/"},
      {"/opt/help/css", "/opt/help/css/"},
      {"/opt/help/script56.chm", "/opt/help/script56.chm"},
  };
  // Folders and URLs get a trailing slash, a path with a trailing slash and an empty path stay as
  // they are, and a .chm file path is left alone.
  for (const auto& c : cases) EXPECT_EQ(NormaliseHelpPath(c.typed), c.stored) << c.typed;

  WriteIniString(ProductSettingsFile(), "Help", "htm4.01", "/old/html/");
  FakeBrowser browser;
  QObject context;
  // The fake is registered as the browser window, so the dialog's notifications reach its
  // OnCopyData.
  Frame().browserWindow = RegisterMessageTarget(&browser, &context, "TfrmBrowser");
  TfrmOpts dialog(form_.get());
  EXPECT_EQ(Find<QLineEdit>(&dialog, "edtHtml401")->text().toStdString(), "/old/html/");
  Type(&dialog, "edtCss21", "/new/css");
  EXPECT_EQ(Find<QLineEdit>(&dialog, "edtCss21")->text().toStdString(), "/new/css/");
  dialog.ApplyOptions();
  EXPECT_EQ(ReadIniString(ProductSettingsFile(), "Help", "css2.1", ""), "/new/css/");
  EXPECT_EQ(ReadIniString(ProductSettingsFile(), "Help", "htm4.01", ""), "/old/html/");
  // Only the changed css2.1 key is sent, with a trailing NUL that makes it 10 bytes; the unchanged
  // HTML path is not sent.
  EXPECT_EQ(browser.received, (std::vector<std::string>{std::string("15:css2.1\0", 10)}));
  dialog.ApplyOptions();  // nothing changed since
  EXPECT_EQ(browser.received.size(), 1u);
}

TEST_F(FrmOpts, RemembersItsPageAndRebuildsTheExtensionFilter) {
  {
    TfrmOpts dialog(form_.get());
    EXPECT_EQ(Find<QTabWidget>(&dialog, "PageControl1")->currentIndex(), 0);
    Find<QTabWidget>(&dialog, "PageControl1")->setCurrentIndex(3);
    Find<QComboBox>(&dialog, "cmbLanguage")->setCurrentText("HTML document");
    EXPECT_EQ(Find<QLineEdit>(&dialog, "edtExtensions")->text().toStdString(), "*.htm;*.html;*.hta;*.asp");
    Type(&dialog, "edtExtensions", "*.htm;*.html;*.shtml");
    dialog.ApplyOptions();
  }
  const std::string hl = SharedSettingsFolder() + "hl.ini";
  // The filter is rebuilt as "name (patterns)|patterns" from the typed extensions, and the new
  // extension now maps to the HTML kind.
  EXPECT_EQ(ReadIniString(hl, "DefaultFilter", "TSynHTMLSyn", ""),
            "HTML Document (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml");
  EXPECT_EQ(GetLanguageKind(hl, "page.shtml"), kKindHtml);
  TfrmOpts again(form_.get());
  EXPECT_EQ(Find<QTabWidget>(&again, "PageControl1")->currentIndex(), 3);
}
