// The shared controls: the list box's change reports and deletion, the
// history combo box's keys, the browse buttons with their bound controls,
// the font boxes and the about window's links.
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

#include "editor/ui/about_form.h"
#include "editor/ui/controls/choose_file_bit_btn.h"
#include "editor/ui/controls/combo_box.h"
#include "editor/ui/controls/font_combo_box.h"
#include "editor/ui/controls/list_box.h"
#include "editor_window_fixture.h"
#include "modal_answers.h"

using namespace quarn;
using namespace quarn::test;

namespace {

// Counts the emissions of a signal.
template <typename Sender, typename Signal>
std::shared_ptr<int> Count(Sender* sender, Signal signal) {
  // The counter is shared so the connected lambda and the caller both hold it. The test reads it
  // after each action.
  auto count = std::make_shared<int>(0);
  QObject::connect(sender, signal, [count] { ++*count; });
  return count;
}

void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // sendEvent delivers synchronously, so the key takes effect before the next line without pumping
  // events.
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(widget, &release);
}

void ClickRow(TqnListBox& list, int row) {
  // Item views take mouse events on their viewport, so the row's centre is given in viewport
  // coordinates.
  const QPoint at = list.visualItemRect(list.item(row)).center();
  const QPointF global = list.viewport()->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &release);
}

TqnListBox* MakeList(int rows, QAbstractItemView::SelectionMode mode = QAbstractItemView::SingleSelection) {
  // The caller owns the returned list. It is shown and pumped so that row rectangles are laid out
  // before ClickRow uses them.
  auto* list = new TqnListBox;
  for (int i = 0; i < rows; ++i) list->addItem(QString::number(i));
  list->setSelectionMode(mode);
  list->resize(100, 200);
  list->show();
  Pump();
  return list;
}

std::vector<std::string> ItemsOf(const QListWidget& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i)->text().toStdString());
  return items;
}

class SharedControls : public ::testing::Test {
 protected:
  // Points the program's paths at a fresh temporary directory for each test.
  void SetUp() override { UseTestPaths(MakeTempDir("controls").string() + "/"); }
};

TEST_F(SharedControls, ListBoxReportsOnlyChangesMadeByTheUser) {
  std::unique_ptr<TqnListBox> list(MakeList(3));
  const auto changes = Count(list.get(), &TqnListBox::OnChange);
  // A row set from code reports nothing.
  list->setCurrentRow(1);
  EXPECT_EQ(*changes, 0);
  ClickRow(*list, 1);
  EXPECT_EQ(*changes, 0) << "a click on the row set from code";
  ClickRow(*list, 2);
  EXPECT_EQ(*changes, 1);
  // A click on the already current row does not count. The Up key moves to row 1 and counts. Shift
  // alone moves nothing.
  ClickRow(*list, 2);
  Key(list.get(), Qt::Key_Up);
  EXPECT_EQ(*changes, 2);
  Key(list.get(), Qt::Key_Shift);
  EXPECT_EQ(*changes, 2);
  EXPECT_EQ(list->SelectedText(), "1");
}

TEST_F(SharedControls, ListBoxDeletionKeepsARowSelected) {
  struct Case {
    const char* name;
    QAbstractItemView::SelectionMode mode;
    std::vector<int> selected;  // the first is the current row
    std::vector<std::string> left;
    QString selectedAfter;
  };
  for (const Case& c : {
           Case{"last row", QAbstractItemView::SingleSelection, {2}, {"0", "1"}, "1"},
           Case{"middle row", QAbstractItemView::SingleSelection, {1}, {"0", "2"}, "2"},
           Case{"several rows", QAbstractItemView::MultiSelection, {1, 3}, {"0", "2"}, "2"},
           Case{"several rows up to the end", QAbstractItemView::MultiSelection, {3, 2}, {"0", "1"}, ""},
       }) {
    std::unique_ptr<TqnListBox> list(MakeList(4, c.mode));
    // Single-selection cases use 3 rows, so row 2 is the last one.
    if (c.mode == QAbstractItemView::SingleSelection) list->takeItem(3);
    list->setCurrentRow(c.selected.front());
    for (const int row : c.selected) list->item(row)->setSelected(true);
    const auto changes = Count(list.get(), &TqnListBox::OnChange);
    // Expected cases: deleting the last row selects the one before it. Deleting a middle row
    // selects the row that moves into its place. Deleting rows 3 and 2 of 4 leaves no selection.
    // Deletion never emits OnChange.
    list->DeleteSelected();
    EXPECT_EQ(ItemsOf(*list), c.left) << c.name;
    EXPECT_EQ(list->SelectedText(), c.selectedAfter) << c.name;
    EXPECT_EQ(*changes, 0) << c.name;
  }
  TqnListBox empty;
  EXPECT_EQ(empty.SelectedText(), "");
}

TEST_F(SharedControls, ComboBoxAddsAndRenamesWithKeys) {
  TqnComboBox box;
  const auto added = Count(&box, &TqnComboBox::ItemAdded);
  std::vector<QString> renamedFrom;
  // The rename signal arrives while the item still holds its old text, so reading itemText here
  // gives the name before the rename.
  QObject::connect(&box, &TqnComboBox::ItemRenaming, [&](int index, const QString& newText) {
    renamedFrom.push_back(box.itemText(index));
    EXPECT_EQ(newText, "Zweite");
  });
  box.setEditText("first");
  Key(&box, Qt::Key_Return, Qt::ShiftModifier);
  // The same text twice is added once, so the added count is 2 for "first" and "second".
  Key(&box, Qt::Key_Return, Qt::ShiftModifier);
  box.setEditText("second");
  // Keypad Enter counts the same as Return.
  Key(&box, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
  EXPECT_EQ(box.Items(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(*added, 2);
  EXPECT_EQ(box.currentIndex(), 1);

  // A rename that only changes letter case is not done and sends no ItemRenaming.
  box.setEditText("SECOND");  // the same ignoring case: no rename
  Key(&box, Qt::Key_Return, Qt::ControlModifier);
  box.setEditText("Zweite");
  Key(&box, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(renamedFrom, std::vector<QString>{"second"});
  EXPECT_EQ(box.itemText(1), "Zweite");

  // An item carrying data keeps its text on Ctrl+Return.
  box.setItemData(0, 42);  // an entry with an object keeps its text
  box.setCurrentIndex(0);
  box.setEditText("other");
  Key(&box, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(box.itemText(0), "first");

  // Clearing the edit text clears the current index. Shift+Return with empty text adds nothing.
  box.setEditText("");
  EXPECT_EQ(box.currentIndex(), -1);
  box.setEditText("");
  Key(&box, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(box.count(), 2);

  EXPECT_EQ(box.maxVisibleItems(), 20);
  EXPECT_EQ(box.toolTip().toStdString(),
            "Shift+Enter: Add item, Ctrl+Enter: Rename item, Ctrl+Del: Remove item, Alt+Del: Clear all");
  // The keys win over the window's short-cuts.
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Return, Qt::ShiftModifier);
  // Events start accepted, so ignoring it first lets the result show that the box itself accepted
  // the shortcut override. Accepting it keeps Shift+Return from reaching the window's shortcuts.
  override.ignore();
  QApplication::sendEvent(&box, &override);
  EXPECT_TRUE(override.isAccepted());
}

TEST_F(SharedControls, SortedComboBoxAddsInOrder) {
  TqnComboBox box;
  // The starting items are already in case-insensitive order. Turning sorting on makes later
  // additions go to their ordered place, and the added text becomes current.
  box.SetItems({"b", "D"});
  box.SetSorted(true);
  box.setEditText("c");
  box.AddTypedText();
  box.setEditText("A");
  box.AddTypedText();
  EXPECT_EQ(box.Items(), (std::vector<std::string>{"A", "b", "c", "D"}));
  EXPECT_EQ(box.currentText(), "A");
}

TEST_F(SharedControls, ComboBoxDeletesAfterConfirmation) {
  TqnComboBox box;
  box.SetItems({"a", "b", "c"});
  box.setCurrentIndex(1);
  std::string asked;
  // Queues the answer for the next message box and records that box's text in asked.
  AnswerMessage(DialogResult::No, &asked);
  Key(&box, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(asked, "Delete \"b\"?");
  EXPECT_EQ(box.count(), 3);

  AnswerMessage(DialogResult::Yes);
  Key(&box, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(box.Items(), (std::vector<std::string>{"a", "c"}));
  // After "b" goes, index 1 now holds "c".
  EXPECT_EQ(box.currentIndex(), 1) << "the same position";

  box.SetIsConfirmDelete(false);
  Key(&box, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(box.Items(), std::vector<std::string>{"a"});
  // Deleting the item at the end moves the current index back to the last remaining item.
  EXPECT_EQ(box.currentIndex(), 0) << "the last entry";

  box.SetItems({"x", "y"});
  box.setItemData(0, 1);
  box.setCurrentIndex(0);
  // "x" carries data and is not deleted. "y" is then vetoed by the delete callback returning
  // false.
  Key(&box, Qt::Key_Delete, Qt::ControlModifier);
  box.setCurrentIndex(1);
  box.SetOnDeleteItem([](int) { return false; });
  Key(&box, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(box.count(), 2) << "an entry with an object, and a veto";

  box.SetIsConfirmDelete(true);
  AnswerMessage(DialogResult::Yes, &asked);
  // Alt+Del clears every item after a single "Delete all?" confirmation.
  Key(&box, Qt::Key_Delete, Qt::AltModifier);
  EXPECT_EQ(asked, "Delete all?");
  EXPECT_EQ(box.count(), 0);
}

struct FileButtonTest : SharedControls {
  void SetUp() override {
    SharedControls::SetUp();
    dir_ = MakeTempDir("files").string() + "/";
    WriteFile(dir_ + "a.txt", "a");
  }
  std::string dir_;
};

TEST_F(FileButtonTest, ChosenFileGoesToTheBoundControlsBeforeTheButtonsOwnHandler) {
  QWidget window;
  auto* edit = new QLineEdit(QStringLiteral("before"), &window);
  auto* combo = new QComboBox(&window);
  combo->setEditable(true);
  auto* button = new TqnChooseFileBitBtn(&window);
  button->SetEdit(edit);
  button->SetCombo(combo);
  button->SetIsAddToListAfterClick(true);
  const auto comboChanges = Count(combo, &QComboBox::currentTextChanged);
  std::vector<QString> seenByHandler;
  QObject::connect(button, &QPushButton::clicked, [&] { seenByHandler.push_back(edit->text()); });
  window.show();

  // An empty answer stands for a cancelled file dialog: nothing is chosen and neither bound
  // control changes.
  AnswerFileDialog("");
  button->click();
  EXPECT_FALSE(button->Chosen());
  EXPECT_EQ(edit->text(), "before");
  EXPECT_EQ(combo->count(), 0);

  const QString file = QString::fromStdString(dir_ + "a.txt");
  for (int click = 0; click < 2; ++click) {
    AnswerFileDialog(dir_ + "a.txt");
    // The same file is chosen twice.
    button->click();
  }
  EXPECT_TRUE(button->Chosen());
  EXPECT_EQ(button->ChosenFile(), dir_ + "a.txt");
  EXPECT_EQ(edit->text(), file);
  // The combo box gets the file only once.
  EXPECT_EQ(combo->count(), 1) << "added once";
  EXPECT_EQ(combo->currentText(), file);
  EXPECT_EQ(*comboChanges, 2) << "once per click";
  // The user's clicked handler already sees the chosen file in the edit, so the bound controls are
  // filled before that handler runs. The first entry is from the cancelled click.
  EXPECT_EQ(seenByHandler, (std::vector<QString>{"before", file, file}));
  EXPECT_EQ(button->size(), QSize(25, 22));
}

TEST_F(FileButtonTest, PictureButtonLoadsTheImageQuietly) {
  QPixmap pixmap(4, 3);
  pixmap.fill(Qt::red);
  const std::string picture = dir_ + "p.bmp";
  ASSERT_TRUE(pixmap.save(QString::fromStdString(picture), "BMP"));
  QLabel image;
  QLineEdit edit;
  const auto edits = Count(&edit, &QLineEdit::textChanged);
  TqnChoosePictureBitBtn button;
  button.SetEdit(&edit);
  // No file dialog answer is queued, so this click must not open one.
  button.click();  // without an image nothing happens (no dialog waits)
  button.SetImage(&image);
  AnswerFileDialog(picture);
  button.click();
  EXPECT_EQ(button.FileName(), picture);
  EXPECT_EQ(image.pixmap().size(), QSize(4, 3));
  EXPECT_EQ(edit.text().toStdString(), picture);
  // The edit gets the path while textChanged is never emitted.
  EXPECT_EQ(*edits, 0);
}

TEST_F(SharedControls, FontBoxesAnswerTheirValues) {
  TqnFontSizeComboBox sizes;
  EXPECT_EQ(sizes.count(), 16);
  // The list has 16 preset sizes, the last being 72.
  EXPECT_EQ(sizes.itemText(15), "72");
  struct Case {
    const char* text;
    int size;
  };
  // Text that is not a whole number, or is empty, gives 10. "13" is not in the list but still
  // reads as 13.
  for (const Case& c : {Case{"12", 12}, Case{"11.5", 10}, Case{"", 10}, Case{"big", 10}, Case{"13", 13}}) {
    sizes.setEditText(QString::fromLatin1(c.text));
    EXPECT_EQ(sizes.FontSize(), c.size) << c.text;
  }
  sizes.SetFontSize(14);
  EXPECT_EQ(sizes.currentIndex(), 5);
  sizes.SetFontSize(13);
  // A size missing from the list clears the selection, and FontSize then reads 10.
  EXPECT_EQ(sizes.currentIndex(), -1);
  EXPECT_EQ(sizes.FontSize(), 10);

  TqnFontComboBox fonts;
  EXPECT_FALSE(fonts.isEditable());
  EXPECT_EQ(fonts.FontName(), "");
  fonts.SetFontName("No Such Font Here");
  EXPECT_EQ(fonts.FontName(), "");
  // Guarded because the machine may have no installed fonts.
  if (fonts.count() > 0) {
    const std::string first = fonts.itemText(0).toStdString();
    fonts.SetFontName(first);
    EXPECT_EQ(fonts.FontName(), first);
  }
}

// Records the addresses the desktop would open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  std::vector<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(SharedControls, AboutWindowShowsTheIdentityAndOpensItsLinks) {
  // Set before the about window is built, whose labels are checked right after construction.
  Identity().programTitle = "Quarn Script Editor";
  Identity().programVersion = "1.2";
  UrlRecorder recorder;
  for (const char* scheme : {"https", "mailto"}) QDesktopServices::setUrlHandler(scheme, &recorder, "Open");
  TfrmAbout about;
  EXPECT_EQ(about.windowTitle(), "About Quarn Script Editor");
  EXPECT_EQ(about.lblProduct()->text(), "Quarn Script Editor");
  EXPECT_EQ(about.lblVersion()->text(), "Version 1.2");
  EXPECT_EQ(about.lblCompany()->text(), "Quarn Software");
  about.show();
  for (QLabel* label : {about.lblWeb(), about.lblMail()}) {
    // A left-button release on each link label is what makes it open its address.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(label, &release);
  }
  EXPECT_EQ(recorder.opened, (std::vector<QUrl>{QUrl("https://quarn.example.org"),
                                                 QUrl("mailto:support@quarn.example.org")}));
  Key(&about, Qt::Key_Escape);
  EXPECT_FALSE(about.isVisible());
  // The handlers are removed before the stack recorder is destroyed.
  for (const char* scheme : {"https", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
}

}  // namespace

#include "test_shared_controls.moc"
