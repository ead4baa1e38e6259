// Combo boxes: CBS_SIMPLE (edit field over an always-visible list),
// CBS_DROPDOWN (edit field and drop-down list) and CBS_DROPDOWNLIST (a
// drop-down list only); CBS_SORT keeps the list in order, case-blind.
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QPersistentModelIndex>

#include "ui/qt/controls.h"
#include "ui/qt/single_line_input.h"
#include "ui/text_buffer.h"
#include "ui/qt/dialog_font.h"
#include "ui/qt/item_list_model.h"
#include "ui/qt/list_view.h"

namespace ui::qthost {
namespace {

// The closed height of a combo box (and the edit of a simple one): the
// font's height with room for the frame, as Windows sizes them.
int EditHeight(const QFont& font) { return QFontMetrics(font).height() + 8; }

// Shared by both combo classes: the code for gaining the focus comes first, the one for losing it
// second.
std::optional<std::pair<int, int>> ComboFocusCodes() {
  return std::make_pair(notify::kCbnSetFocus, notify::kCbnKillFocus);
}

// CBS_DROPDOWN and CBS_DROPDOWNLIST over a QComboBox. The selection is kept
// here, as a persistent index, because Windows and QComboBox disagree about
// what happens to it when items go or text is typed.
class DropDownControl final : public ListControl {
 public:
  // The combo box must already have its editable state and its model: editable_ is read once here,
  // and lineEdit() is null for a box that is not editable.
  DropDownControl(const ControlTemplate& tmpl, QComboBox* combo, ItemListModel* model,
                  const ControlEnvironment& env)
      : ListControl(tmpl, combo), combo_(combo), model_(model), editable_(combo->isEditable()) {
    const int id = tmpl.id;
    NotifyFn send = env.notify;
    // activated: the user chose a row (also the row already chosen).
    QObject::connect(combo_, &QComboBox::activated, combo_, [this, send, id](int row) {
      // The selection and the text are brought up to date before the notification goes out, so a
      // handler that asks for them sees the new row.
      selected_ = QPersistentModelIndex(model_->index(row, 0));
      if (row >= 0 && row < model_->Count()) shown_.Set(model_->Bytes(row), model_->Text(row));
      send(id, notify::kCbnSelChange);
    });
    if (editable_) {
      QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_, [this, send, id] {
        // Typing leaves the list without a selection; the text stays as typed.
        selected_ = QPersistentModelIndex();
        // Setting the index of an editable QComboBox to -1 empties its edit field, so the typed
        // text is passed along to be put back.
        ShowSelection(combo_->lineEdit()->text());
        send(id, notify::kCbnEditChange);
      });
    }
  }

  // An editable box answers from its edit field, whether or not a row is selected. A drop-down
  // list answers with the selected item's bytes, or an empty string without a selection.
  std::string GetText() const override {
    if (editable_) return shown_.BytesFor(combo_->lineEdit()->text());
    const int row = Selection();
    return row < 0 ? std::string() : model_->Bytes(row);
  }
  void SetText(std::string_view whole) override {
    const std::string_view bytes = editable_ ? FirstLine(whole) : whole;
    const QString text = DecodeText(bytes);
    if (!editable_) {
      // Without an edit part the text can only be one of the items.
      for (int row = 0; row < model_->Count(); ++row) {
        // The whole text must match, apart from case, and the first match wins. With items "Red"
        // and "Blue", "blue" selects row 1, while "Green" leaves the selection as it was.
        if (QString::compare(model_->Text(row), text, Qt::CaseInsensitive) == 0) {
          SetSelection(row);
          return;
        }
      }
      return;
    }
    shown_.Set(bytes, text);
    // The edit field's signals are held back so that a text set by the program is not announced as
    // a change. The kept selection is not touched.
    const QSignalBlocker block(combo_->lineEdit());
    combo_->lineEdit()->setText(text);
  }
  void SelectAllText() override {
    if (editable_) combo_->lineEdit()->selectAll();
  }

  ItemListModel& Items() const override { return *model_; }
  int Selection() const override { return selected_.isValid() ? selected_.row() : -1; }
  void SetSelection(int row) override {
    // Any row outside the list, such as -1, removes the selection and empties the edit field.
    if (row < 0 || row >= model_->Count()) {
      selected_ = QPersistentModelIndex();
      ShowSelection(QString());
      return;
    }
    selected_ = QPersistentModelIndex(model_->index(row, 0));
    const QString text = model_->Text(row);
    shown_.Set(model_->Bytes(row), text);
    ShowSelection(std::nullopt);
  }

  std::optional<std::pair<int, int>> FocusCodes() const override { return ComboFocusCodes(); }

 protected:
  void BeginItemsChange() override {
    // QComboBox may change its current row and edit text as rows come and go, so the text is saved
    // before the change and put back in EndItemsChange.
    if (editable_) savedText_ = combo_->lineEdit()->text();
  }
  void EndItemsChange(bool listCleared) override {
    // Emptying the list empties the edit field too (CB_RESETCONTENT).
    if (listCleared) {
      ShowSelection(QString());
    } else {
      // The persistent index has followed its item by now, so ShowSelection can move QComboBox to
      // the item's new row. An item inserted above selected row 2 makes it row 3.
      ShowSelection(editable_ ? std::optional<QString>(savedText_) : std::nullopt);
    }
  }

 private:
  // Brings QComboBox in line with the kept selection and with an edit
  // text (nullopt: the selected item's text).
  void ShowSelection(const std::optional<QString>& editText) {
    // An empty QString and nullopt differ here: the first empties the edit field, the second fills
    // it from the selected row. The cursor position is read first, because setCurrentIndex can
    // replace the text and move the cursor.
    QLineEdit* edit = editable_ ? combo_->lineEdit() : nullptr;
    const int cursor = edit != nullptr ? edit->cursorPosition() : 0;
    const QSignalBlocker block(combo_);
    const int row = Selection();
    if (combo_->currentIndex() != row) combo_->setCurrentIndex(row);
    if (edit == nullptr) return;
    const QSignalBlocker blockEdit(edit);
    const QString text = editText ? *editText : (row >= 0 ? model_->Text(row) : QString());
    // An unchanged text is left alone, which keeps the user's cursor and marked text. Otherwise
    // the cursor returns to its old place or, if the new text is shorter, to its end: position 5
    // becomes 3 in a text of three characters.
    if (edit->text() != text) {
      edit->setText(text);
      edit->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
    }
  }

  QComboBox* combo_;
  ItemListModel* model_;
  bool editable_;
  QPersistentModelIndex selected_;
  TextWithBytes shown_;
  QString savedText_;
};

// CBS_SIMPLE: an edit field with its list always shown below it.
class SimpleComboControl final : public ListControl {
 public:
  SimpleComboControl(const ControlTemplate& tmpl, QWidget* box, QLineEdit* edit, ListView* list,
                     ItemListModel* model, const ControlEnvironment& env)
      : ListControl(tmpl, box), edit_(edit), list_(list), model_(model) {
    const int id = tmpl.id;
    NotifyFn send = env.notify;
    ListView* listView = list_;
    // Runs for a changed selection and for a press on a row. It does nothing while the list is
    // quiet, and otherwise copies the selected row into the edit field before it notifies.
    auto chosen = [this, listView, send, id] {
      if (listView->Quiet()) return;
      listView->pressReported = true;
      const int row = listView->SelectedRow();
      if (row >= 0) {
        const QSignalBlocker block(edit_);
        edit_->setText(model_->Text(row));
        shown_.Set(model_->Bytes(row), model_->Text(row));
      }
      send(id, notify::kCbnSelChange);
    };
    QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, list_, chosen);
    QObject::connect(list_, &QAbstractItemView::pressed, list_, [listView, chosen](const QModelIndex&) {
      // A press on the row already selected changes no selection but must still be reported. The
      // flag set in chosen keeps a press that did change it from being reported twice.
      if (!listView->pressReported) chosen();
    });
    QObject::connect(list_, &QAbstractItemView::doubleClicked, list_,
                     [send, id](const QModelIndex&) { send(id, notify::kCbnDblClk); });
    QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this, send, id] {
      // The edit field is a separate widget from the list, so dropping the selection needs no
      // restoring of the typed text.
      list_->SelectRow(-1);
      send(id, notify::kCbnEditChange);
    });
  }

  std::string GetText() const override { return shown_.BytesFor(edit_->text()); }
  void SetText(std::string_view whole) override {
    const std::string_view bytes = FirstLine(whole);
    const QString text = DecodeText(bytes);
    shown_.Set(bytes, text);
    const QSignalBlocker block(edit_);
    edit_->setText(text);
  }
  void SelectAllText() override { edit_->selectAll(); }

  ItemListModel& Items() const override { return *model_; }
  int Selection() const override { return list_->SelectedRow(); }
  void SetSelection(int row) override {
    list_->SelectRow(row);
    // The list is asked what it really selected, so the edit field follows that answer and not the
    // row requested.
    const int selected = list_->SelectedRow();
    const QSignalBlocker block(edit_);
    if (selected < 0) {
      edit_->clear();
    } else {
      edit_->setText(model_->Text(selected));
      shown_.Set(model_->Bytes(selected), model_->Text(selected));
    }
  }
  void SetHorizontalExtent(int pixels) override { list_->SetExtent(pixels); }

  std::optional<std::pair<int, int>> FocusCodes() const override { return ComboFocusCodes(); }
  QWidget* FocusWidget() const override { return edit_; }
  // In a Qt scroll area the viewport, not the list widget itself, receives the mouse events.
  QWidget* CaptureWidget() const override { return list_->viewport(); }

 protected:
  // Row changes can alter the list's selection; the bracket marks them as the program's doing, so
  // that chosen can ignore them. The edit text needs no saving here, unlike in DropDownControl.
  void BeginItemsChange() override { list_->BeginProgramChange(); }
  void EndItemsChange(bool listCleared) override {
    list_->EndProgramChange();
    if (listCleared) {
      const QSignalBlocker block(edit_);
      edit_->clear();
    }
  }

 private:
  QLineEdit* edit_;
  ListView* list_;
  ItemListModel* model_;
  TextWithBytes shown_;
};

// Builds a plain box under the dialog with the edit field and the list as its children. The box
// also becomes the model's parent, so all of them are deleted with it.
std::unique_ptr<Control> MakeSimpleCombo(const ControlTemplate& tmpl, QWidget* dialog,
                                         const ControlEnvironment& env, ItemListModel* model) {
  const QRect rect = env.font->Map(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
  auto* box = new QWidget(dialog);
  box->setGeometry(rect);
  model->setParent(box);
  auto* edit = new QLineEdit(box);
  edit->setValidator(new SingleLineValidator(edit));
  // The edit field gets its usual height and the list the rest: with a font 16 pixels high, a box
  // of 100 splits into 24 and 76. A box of 20 gives all of it to the edit field and the list gets
  // height 0.
  const int editHeight = std::min(rect.height(), EditHeight(env.font->font));
  edit->setGeometry(0, 0, rect.width(), editHeight);
  auto* list = new ListView(model, 0, box);
  list->setGeometry(0, editHeight, rect.width(), std::max(0, rect.height() - editHeight));
  list->setVerticalScrollBarPolicy((tmpl.style & style::kVScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab reaches the edit field; the list takes the focus on a click.
  ApplyFocusPolicy(edit, tmpl);
  list->setFocusPolicy(Qt::ClickFocus);
  box->setFocusPolicy(Qt::NoFocus);
  // A request to focus the box itself is passed on to the edit field.
  box->setFocusProxy(edit);
  return std::make_unique<SimpleComboControl>(tmpl, box, edit, list, model, env);
}

}  // namespace

std::unique_ptr<Control> MakeComboBoxControl(const ControlTemplate& tmpl, QWidget* dialog,
                                             const ControlEnvironment& env) {
  // The model starts without a parent, since its owner depends on the type: the box of a simple
  // combo or the QComboBox. Each branch must set it.
  auto* model = new ItemListModel((tmpl.style & style::kCbsSort) != 0, nullptr);
  const uint32_t type = tmpl.style & style::kCbsTypeMask;
  if (type == style::kCbsSimple) return MakeSimpleCombo(tmpl, dialog, env, model);

  auto* combo = new QComboBox(dialog);
  model->setParent(combo);
  const bool editable = type != style::kCbsDropDownList;
  // This must come before the lineEdit() calls below and before DropDownControl is made, as both
  // depend on the edit field being there.
  combo->setEditable(editable);
  combo->setModel(model);
  if (editable) {
    // Otherwise Enter would add the typed text to the list as a new item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);  // a Windows combo box does not complete
    combo->lineEdit()->setValidator(new SingleLineValidator(combo->lineEdit()));
  }
  // The size hint then rests on a fixed minimum length, so Qt need not measure every item of a
  // long list.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(1);
  auto* popupView = new QListView(combo);
  // Equal row heights let the view measure one row instead of all of them.
  popupView->setUniformItemSizes(true);
  popupView->setLayoutMode(QListView::SinglePass);
  combo->setView(popupView);

  const QRect rect = env.font->Map(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
  const int closedHeight = EditHeight(env.font->font);
  combo->setGeometry(rect.x(), rect.y(), rect.width(), closedHeight);
  // The template's height includes the dropped list.
  const int rowHeight = QFontMetrics(env.font->font).height();
  // With a mapped height of 120 and a font height of 16, the closed box takes 24 and (120 - 24) /
  // 16 = 6 rows can drop down. At least one row is allowed even when the template leaves no room,
  // and the inner max prevents a division by zero.
  combo->setMaxVisibleItems(std::max(1, (rect.height() - closedHeight) / std::max(1, rowHeight)));
  ApplyFocusPolicy(combo, tmpl);
  // Matches the control's kept selection, which starts out empty.
  combo->setCurrentIndex(-1);
  auto control = std::make_unique<DropDownControl>(tmpl, combo, model, env);
  // This fills the edit field with the template's first line. A drop-down list has no items to
  // match yet, so there it changes nothing.
  control->SetText(tmpl.text);
  return control;
}

}  // namespace ui::qthost
