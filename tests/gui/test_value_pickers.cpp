// Tests of the value pickers: the length editor with its units, keywords and
// initial split, the colour picker's "rgb(" form, the text editor, the
// dialogs other windows register, and the installed fonts of "?font".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/html_services_fixture.h"
#include "foundation/ui/choose_color.h"
#include "language/ui/two_cmb_editor_form.h"
#include "language/ui/value_pickers.h"
#include "modal_answers.h"

using namespace quarn;
using namespace quarn::test;

namespace {

std::vector<std::string> Items(const QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

TEST(ValuePickers, LengthEditorOfACssProperty) {
  TdmHtml dm(WriteHtmlFixtureTables());
  // The "|" marks the caret, here right after a CSS width value.
  TTextBufferEditor editor = MarkedEditor("P { width: 12px|");
  std::vector<std::string> list;
  // For this property the length picker is chosen, and the value, extra and caption that
  // RunValuePicker needs are left in dm.
  ASSERT_EQ(dm.BuildCssList(editor, list), vpLength);
  std::string seenTitle;
  std::vector<std::string> units;
  std::string value;
  std::string unit;
  bool unitShown = false;
  WhenModal<TTwoCmbEditorForm>([&](TTwoCmbEditorForm* form) {
    seenTitle = form->windowTitle().toStdString();
    units = Items(form->cmbUnit);
    value = form->cmbValue->currentText().toStdString();
    unit = form->cmbUnit->currentText().toStdString();
    unitShown = form->cmbUnit->isVisibleTo(form);
    form->cmbValue->setCurrentText("3");
    form->cmbUnit->setCurrentText("em");
    form->accept();
  });
  EXPECT_EQ(RunValuePicker(vpLength, dm.PickerValue(), dm.PickerExtra(), dm.PickerCaption()), "3em");
  EXPECT_EQ(seenTitle, "width");
  EXPECT_EQ(units, (std::vector<std::string>{"em", "ex", "px", "in", "cm", "mm", "pt", "pc"}));
  // The initial "12px" is split into the value "12" and the unit "px".
  EXPECT_EQ(value, "12");
  EXPECT_EQ(unit, "px");
  EXPECT_TRUE(unitShown);

  // A keyword goes without unit; Enter in the value box is OK; Esc cancels.
  WhenModal<TTwoCmbEditorForm>([](TTwoCmbEditorForm* form) {
    form->cmbValue->setCurrentText("auto");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // "auto" is a keyword, so the result is sent without a unit. Return on the value box's line
    // edit accepts the form.
    QApplication::sendEvent(form->cmbValue->lineEdit(), &enter);
  });
  EXPECT_EQ(RunValuePicker(vpLength, dm.PickerValue(), dm.PickerExtra(), dm.PickerCaption()), "auto");
  WhenModal<TTwoCmbEditorForm>([](TTwoCmbEditorForm* form) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape cancels the form, which makes the result empty.
    QApplication::sendEvent(form->cmbValue->lineEdit(), &escape);
  });
  EXPECT_EQ(RunValuePicker(vpLength, dm.PickerValue(), dm.PickerExtra(), dm.PickerCaption()), "");
}

TEST(ValuePickers, SplittingAValueFromItsUnit) {
  const std::vector<std::string> units = {"em", "s", "ms", "%"};
  const struct {
    const char* text;
    const char* value;
    const char* unit;
  } cases[] = {{"12em", "12", "em"}, {"150ms", "150", "ms"}, {"2s", "2", "s"}, {" 50 % ", "50", "%"},
               {"auto", "auto", ""}, {"", "", ""}};
  for (const auto& c : cases) {
    const TValueWithUnit split = SplitValueUnit(c.text, units);
    EXPECT_EQ(split.value, c.value) << c.text;
    EXPECT_EQ(split.unit, c.unit) << c.text;
  }
  // Without units (the HTML length list passes "%" only when it has it) the
  // unit box is hidden and the value goes alone.
  TTwoCmbEditorForm form({"*"}, {}, "", "40");
  EXPECT_FALSE(form.cmbUnit->isVisibleTo(&form));
  EXPECT_EQ(form.Result(), "40");
}

TEST(ValuePickers, ColourTextAndOtherDialogs) {
  // Replaces the colour dialog with one that always picks (255,128,0). The result is written as
  // "rgb(r,g,b)" whatever form the start value had.
  ActiveColourPicker() = [](Rgb, bool) { return std::optional<Rgb>(Rgb{255, 128, 0}); };
  EXPECT_EQ(RunValuePicker(vpColour, "", "", ""), "rgb(255,128,0)");
  EXPECT_EQ(RunValuePicker(vpColourRgb, "#000000", "", ""), "rgb(255,128,0)");
  // An empty optional stands for a cancelled colour dialog and gives an empty result.
  ActiveColourPicker() = [](Rgb, bool) { return std::optional<Rgb>(); };
  EXPECT_EQ(RunValuePicker(vpColour, "red", "", ""), "");

  // Kinds whose dialogs other windows bring answer empty until registered.
  EXPECT_EQ(RunValuePicker(vpFile, "", "", ""), "");
  EXPECT_EQ(RunValuePicker(vpStyle, "P", "color: red", ""), "");
  EXPECT_EQ(RunValuePicker(3, "x", "", ""), "");
  SetValuePickerDialog(vpFile, [](const std::string&, const std::string&) { return std::string("a.gif"); });
  EXPECT_EQ(RunValuePicker(vpFile, "", "", ""), "a.gif");
  // vpFileUrl uses the dialog registered for vpFile and wraps its answer in url(...).
  EXPECT_EQ(RunValuePicker(vpFileUrl, "", "", ""), "url(a.gif)");

  WhenModal<QInputDialog>([](QInputDialog* dialog) {
    EXPECT_EQ(dialog->textValue().toStdString(), "old");
    dialog->setTextValue("  new text \n");
    dialog->accept();
  });
  // The dialog starts with the old value, and the answer is trimmed.
  EXPECT_EQ(RunValuePicker(vpText, "old", "", ""), "new text");
}

TEST(ValuePickers, FontValuesListTheInstalledFonts) {
  TdmHtml dm(WriteHtmlFixtureTables());
  // Installs the pickers' services on dm, which the font list and the later colour insert rely on.
  InstallValuePickerServices(dm);
  TTextBufferEditor editor = MarkedEditor("<FONT face=\"|\">");
  std::vector<std::string> list;
  EXPECT_EQ(dm.BuildHtmlList(editor, list), vpNone);
  std::vector<std::string> families;
  for (const QString& f : QFontDatabase::families()) families.push_back(f.toStdString());
  // The face list is exactly the installed font families, in the font database's order.
  EXPECT_EQ(list, families);
  // The picker runner is installed for the list's own refills.
  ActiveColourPicker() = [](Rgb, bool) { return std::optional<Rgb>(Rgb{1, 2, 3}); };
  TTextBufferEditor css = MarkedEditor("P { background-color: |");
  // Inserting "<color>" runs the installed colour picker, and its answer goes in at the caret.
  EXPECT_TRUE(dm.InsertCssItem(css, "<color>", list));
  EXPECT_EQ(Marked(css), "P { background-color: rgb(1,2,3)|");
}

}  // namespace
