// List boxes: LBS_NOTIFY, LBS_SORT (case-blind), LBS_USETABSTOPS, scroll
// bars from WS_VSCROLL / WS_HSCROLL and the horizontal extent.
#include <QItemSelectionModel>
#include <QScrollBar>

#include "ui/qt/controls.h"
#include "ui/qt/dialog_font.h"
#include "ui/qt/item_list_model.h"
#include "ui/qt/list_view.h"

namespace ui::qthost {
namespace {

// LBS_USETABSTOPS without LB_SETTABSTOPS: a stop every 32 dialog units.
constexpr int kDefaultTabStopUnits = 32;

// Without the scroll bit there is no bar, whatever kLbsDisableNoScroll says; with both, the bar
// stays visible even when the items fit.
Qt::ScrollBarPolicy ScrollPolicy(uint32_t bits, uint32_t scrollBit) {
  if ((bits & scrollBit) == 0) return Qt::ScrollBarAlwaysOff;
  return (bits & style::kLbsDisableNoScroll) != 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
}

class ListBoxControl final : public ListControl {
 public:
  ListBoxControl(const ControlTemplate& tmpl, ListView* view, ItemListModel* model,
                 const ControlEnvironment& env)
      : ListControl(tmpl, view), view_(view), model_(model), text_(tmpl.text) {
    const uint32_t bits = tmpl.style;
    view_->setVerticalScrollBarPolicy(ScrollPolicy(bits, style::kVScroll));
    view_->setHorizontalScrollBarPolicy(ScrollPolicy(bits, style::kHScroll));
    view_->setFrameShape((bits & style::kBorder) != 0 ? QFrame::StyledPanel : QFrame::NoFrame);

    const bool notifies = (bits & style::kLbsNotify) != 0;
    const int id = tmpl.id;
    NotifyFn send = env.notify;
    // The slots capture the view and copies of id and send, not this control, and are disconnected
    // when the view, their context object, goes away.
    ListView* listView = view_;
    // Tied to the selection model the view has now; a later setModel would give the view another
    // one and leave this connection behind.
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, view_,
                     [listView, notifies, send, id] {
                       if (listView->Quiet()) return;
                       // Set before sending, and even without kLbsNotify, so that the pressed
                       // signal of the same click, which follows the selection change, does not
                       // report it a second time.
                       listView->pressReported = true;
                       if (notifies) send(id, notify::kLbnSelChange);
                     });
    // A click on the row already selected is a selection too.
    QObject::connect(view_, &QAbstractItemView::pressed, view_,
                     [listView, notifies, send, id](const QModelIndex&) {
                       if (listView->pressReported) return;
                       listView->pressReported = true;
                       if (notifies) send(id, notify::kLbnSelChange);
                     });
    QObject::connect(view_, &QAbstractItemView::doubleClicked, view_,
                     [notifies, send, id](const QModelIndex&) {
                       if (notifies) send(id, notify::kLbnDblClk);
                     });
  }

  // The text is kept for the program to read back and is not passed to the view.
  std::string GetText() const override { return text_; }
  void SetText(std::string_view bytes) override { text_.assign(bytes); }

  ItemListModel& Items() const override { return *model_; }
  int Selection() const override { return view_->SelectedRow(); }
  void SetSelection(int row) override { view_->SelectRow(row); }
  void SetHorizontalExtent(int pixels) override { view_->SetExtent(pixels); }

  std::optional<std::pair<int, int>> FocusCodes() const override {
    return std::make_pair(notify::kLbnSetFocus, notify::kLbnKillFocus);
  }
  // In a scroll area the viewport receives the mouse events, so the capture goes there while the
  // focus stays with the view.
  QWidget* CaptureWidget() const override { return view_->viewport(); }
  CtlColorKind ColorKind() const override { return CtlColorKind::kListBox; }
  void SetBackground(std::optional<QColor> colour) override {
    if (!colour) return;
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Base, *colour);
    view_->setPalette(palette);
  }

 protected:
  void BeginItemsChange() override { view_->BeginProgramChange(); }
  // The flag is not used here, since a swapped list and a changed row end the same way.
  void EndItemsChange(bool) override { view_->EndProgramChange(); }

 private:
  ListView* view_;
  ItemListModel* model_;
  std::string text_;
};

}  // namespace

std::unique_ptr<Control> MakeListBoxControl(const ControlTemplate& tmpl, QWidget* dialog,
                                            const ControlEnvironment& env) {
  const bool sorted = (tmpl.style & style::kLbsSort) != 0;
  // With a base width of 6 a stop comes every 32 * 6 / 4 = 48 pixels; without the style the view
  // gets 0.
  const int tabStop =
      (tmpl.style & style::kLbsUseTabStops) != 0 ? env.font->MapX(kDefaultTabStopUnits) : 0;
  // The view takes the model at construction, so the model starts without a parent and is handed
  // to the view afterwards, which then deletes it.
  auto* model = new ItemListModel(sorted, nullptr);
  auto* view = new ListView(model, tabStop, dialog);
  model->setParent(view);
  view->setGeometry(env.font->Map(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy));
  ApplyFocusPolicy(view, tmpl);
  return std::make_unique<ListBoxControl>(tmpl, view, model, env);
}

}  // namespace ui::qthost
