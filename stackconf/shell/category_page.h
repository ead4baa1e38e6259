#pragma once
// The console's pages: one CategoryPage record per page, each with its handlers
// and the range of control ids it shows while it is current. The ids are
// named in resources/stackconf_ids.h.
#include <cstddef>
#include <string>

#include "ui/dialog_host.h"
#include "ui/page_range.h"

namespace stackconf {

// Pages read their fields whole (an edit control holds at most 32767
// characters), so nothing typed is cut short on its way to a file.
constexpr std::size_t kWholeFieldLimit = 32768;

// What a page needs of the console around it.
class ConsoleServices {
 public:
  virtual ~ConsoleServices() = default;
  virtual ui::Host& GetHost() = 0;
  // The console caption, string IDS_CAPTION.
  virtual const std::string& Caption() const = 0;
  // The dialog's command dispatcher (a page may switch pages through it).
  virtual void GeneralCommand(ui::Dialog& dialog, int id, int code) = 0;
};

// Each handler does nothing unless a page overrides it.
class CategoryPageHandler {
 public:
  virtual ~CategoryPageHandler() = default;
  virtual void Init(ui::Dialog& /*dialog*/) {}  // the page becomes current
  virtual void Command(ui::Dialog& /*dialog*/, int /*id*/, int /*code*/) {}
  virtual void Load(ui::Dialog& /*dialog*/) {}  // Load...
  virtual void Save(ui::Dialog& /*dialog*/) {}  // Save... and OK
  // The page stops being current; what it started with the mouse (or a
  // timer) ends here.
  virtual void Leave(ui::Dialog& /*dialog*/) {}
  // A timer the page set fired.
  virtual void Timer(ui::Dialog& /*dialog*/, int /*timerId*/) {}
};

struct CategoryPage {
  std::string title;  // list entry and help keyword
  CategoryPageHandler* handler = nullptr;
  ui::PageRange controls;  // shown while the page is current
  bool listed = true;      // has an entry in the category list
};

}  // namespace stackconf
