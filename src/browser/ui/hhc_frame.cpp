// THhcFrame: the contents tree of a help book, built from its ".hhc" file;
// selecting an entry shows its page, Sync selects the entry of a page.
#include "browser/ui/hhc_frame.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "browser/browser_address.h"
#include "browser/chm_reader.h"
#include "foundation/file_utils.h"

namespace quarn::browser {
namespace {

// The text of a contents file, from the disk or from a compiled help file.
std::string ReadContents(const std::string& contentsFile) {
  if (const std::optional<ChmAddress> chm = ParseChmAddress(contentsFile)) {
    const std::unique_ptr<TChmReader> reader = TChmReader::Open(chm->file);
    if (!reader) return {};
    const std::string object = chm->topic == "/" ? reader->ContentsObject() : chm->topic;
    return object.empty() ? std::string() : reader->Read(object).value_or(std::string());
  }
  return TryReadFileBytes(contentsFile).value_or(std::string());
}

}  // namespace

THhcFrame::THhcFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("HhcFrame"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  tvContents_ = new QTreeWidget(this);
  tvContents_->setObjectName(QStringLiteral("tvContents"));
  tvContents_->setHeaderHidden(true);
  tvContents_->setColumnCount(1);
  layout->addWidget(tvContents_);
  connect(tvContents_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { EntrySelected(current); });
}

void THhcFrame::Load(const std::string& contentsFile, const std::string& base) {
  base_ = base;
  localBase_ = IsLocalBase(base);
  contents_.Load(ReadContents(contentsFile), localBase_);
  const QIcon bookIcon = style()->standardIcon(QStyle::SP_DirIcon);
  const QIcon pageIcon = style()->standardIcon(QStyle::SP_FileIcon);
  syncing_ = true;
  tvContents_->clear();
  items_.clear();
  const std::vector<HhcEntry>& entries = contents_.Entries();
  // Tree order puts every parent before its children.
  for (size_t i = 0; i < entries.size(); ++i) {
    const HhcEntry& entry = entries[i];
    auto* item = entry.parent < 0 ? new QTreeWidgetItem(tvContents_)
                                  : new QTreeWidgetItem(items_[static_cast<size_t>(entry.parent)]);
    const bool book = contents_.IsBook(static_cast<int>(i));
    item->setText(0, QString::fromStdString(entry.caption));
    item->setData(0, kLocalRole, QString::fromStdString(entry.local));
    item->setData(0, kImageRole, book ? kBookImage : kPageImage);
    item->setIcon(0, book ? bookIcon : pageIcon);
    items_.push_back(item);
  }
  syncing_ = false;
}

void THhcFrame::EntrySelected(QTreeWidgetItem* item) {
  if (syncing_ || !item || !navigator_) return;
  const std::string local = item->data(0, kLocalRole).toString().toStdString();
  if (!local.empty()) navigator_(base_ + local);
}

void THhcFrame::Sync(const std::string& address) {
  const int index = contents_.FindAddress(address, base_);
  if (index < 0) return;
  QTreeWidgetItem* item = items_[static_cast<size_t>(index)];
  syncing_ = true;
  tvContents_->setCurrentItem(item);
  tvContents_->scrollToItem(item);
  syncing_ = false;
}

}  // namespace quarn::browser

// Compiled here rather than in the library's shared moc unit, so that programs
// without browser windows do not take in the browser's code.
#include "moc_hhc_frame.cpp"
