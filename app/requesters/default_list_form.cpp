// The ordered number-list form.
#include "default_list_form.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <set>
#include <stdexcept>

#include "list_entry.h"
#include "user_messages.h"

namespace velta {

TfrmDefaultList::TfrmDefaultList(TRequester* AOwner, QWidget* parent) : TfrmReqTemplate(AOwner, parent) {
  setObjectName("frmDefaultList");
  resize(420, 460);
  auto* area = clientArea();
  lblTitle = new QLabel(area);
  lblTitle->setObjectName("lblTitle");
  lblTitle->setWordWrap(true);
  lblAddCaption = new QLabel(area);
  lblAddCaption->setObjectName("lblAddCaption");
  txtAdd = new QLineEdit(area);
  txtAdd->setObjectName("txtAdd");
  cmdAdd = new QToolButton(area);
  cmdAdd->setObjectName("cmdAdd");
  cmdAdd->setText(QStringLiteral("Add"));
  lblListBoxHeader = new QLabel(area);
  lblListBoxHeader->setObjectName("lblListBoxHeader");
  lstDistances = new QListWidget(area);
  lstDistances->setObjectName("lstDistances");
  lstDistances->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lblSelectedCount = new QLabel(area);
  lblSelectedCount->setObjectName("lblSelectedCount");
  QFont bold = lblSelectedCount->font();
  bold.setBold(true);
  lblSelectedCount->setFont(bold);
  cmdRemove = new QPushButton(QStringLiteral("Remove selected"), area);
  cmdRemove->setObjectName("cmdRemove");
  cmdUseDefaults = new QPushButton(QStringLiteral("Use default values"), area);
  cmdUseDefaults->setObjectName("cmdUseDefaults");
  cmdClear = new QPushButton(QStringLiteral("Clear list"), area);
  cmdClear->setObjectName("cmdClear");

  auto* layout = new QGridLayout(area);
  layout->addWidget(lblTitle, 0, 0, 1, 3);
  layout->addWidget(lblAddCaption, 1, 0);
  layout->addWidget(txtAdd, 1, 1);
  layout->addWidget(cmdAdd, 1, 2);
  layout->addWidget(lblListBoxHeader, 2, 0, 1, 3);
  layout->addWidget(lstDistances, 3, 0, 4, 2);
  layout->addWidget(cmdRemove, 3, 2);
  layout->addWidget(cmdUseDefaults, 4, 2);
  layout->addWidget(cmdClear, 5, 2);
  layout->addWidget(lblSelectedCount, 7, 0, 1, 2);

  connect(cmdAdd, &QToolButton::clicked, this, [this] { cmdAddClick(); });
  connect(txtAdd, &QLineEdit::returnPressed, this, [this] { cmdAddClick(); });
  connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemoveClick(); });
  connect(lstDistances, &QListWidget::itemDoubleClicked, this, [this] { cmdRemoveClick(); });
  connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClearClick(); });
  connect(cmdUseDefaults, &QPushButton::clicked, this, [this] { cmdUseDefaultsClick(); });
  lstDistances->installEventFilter(this);
  RefreshDisplay();
}

void TfrmDefaultList::SetupForm(const std::string& ThisListType, double MinValue, double MaxValue) {
  TheList.setListType(ThisListType);
  TheList.setMin(MinValue);
  TheList.setMax(MaxValue);
  TheList.UseDefaultValues();
  RefreshDisplay();
}

void TfrmDefaultList::SetupForm(const std::string& ThisListType, double MinValue, double MaxValue,
                                int MaxListSize) {
  MaxNuminList = MaxListSize;
  SetupForm(ThisListType, MinValue, MaxValue);
}

void TfrmDefaultList::RefreshDisplay() {
  lstDistances->clear();
  for (const auto& line : TheList.RefreshList()) lstDistances->addItem(QString::fromStdString(line));
  lblSelectedCount->setText(QString::number(TheList.Count()) + QStringLiteral(" selected"));
}

void TfrmDefaultList::cmdAddClick() {
  std::string error;
  try {
    error = AddListEntry(TheList, txtAdd->text().toStdString(), MaxNuminList);
  } catch (const std::runtime_error& rangeError) {
    // A value outside the list's range: the error box, and the edit keeps the text.
    ui::userMessages().showError(QString::fromUtf8(rangeError.what()));
    return;
  }
  if (!error.empty()) ui::userMessages().showError(QString::fromStdString(error));
  txtAdd->clear();
  RefreshDisplay();
}

void TfrmDefaultList::cmdRemoveClick() {
  // The selected values first, then each removed by value.
  std::set<int> rows;
  for (const auto* item : lstDistances->selectedItems()) rows.insert(lstDistances->row(item));
  TDoubleArray selected;
  for (const int row : rows) selected.push_back(TheList.GetItemAt(row));
  for (const double value : selected) TheList.DeleteValue(value);
  RefreshDisplay();
}

void TfrmDefaultList::cmdClearClick() {
  TheList.Clear();
  RefreshDisplay();
}

void TfrmDefaultList::cmdUseDefaultsClick() {
  TheList.UseDefaultValues();
  RefreshDisplay();
}

void TfrmDefaultList::showEvent(QShowEvent* event) {
  RefreshDisplay();
  TfrmReqTemplate::showEvent(event);
}

bool TfrmDefaultList::eventFilter(QObject* watched, QEvent* event) {
  // Delete or Backspace in the list acts as a double click.
  if (watched == lstDistances && event->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
      cmdRemoveClick();
      return true;
    }
  }
  return TfrmReqTemplate::eventFilter(watched, event);
}

}  // namespace velta
