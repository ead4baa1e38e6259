#pragma once
// The console's pages: one CategoryPage record per page, each with its handlers
// and the range of control ids it shows while it is current. The ids are
// named in resources/stackconf_ids.h.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/dialog_host.h"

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

class CategoryPageHandler {
 public:
  virtual ~CategoryPageHandler() = default;
  virtual void Init(ui::Dialog& dialog) = 0;  // the page becomes current
  virtual void Command(ui::Dialog& /*dialog*/, int /*id*/, int /*code*/) {}
  virtual void Load(ui::Dialog& dialog) = 0;  // Load...
  virtual void Save(ui::Dialog& dialog) = 0;  // Save... and OK
  // The page stops being current; what it started with the mouse ends here.
  virtual void Leave(ui::Dialog& /*dialog*/) {}
};

struct CategoryPage {
  std::string title;  // list entry and help keyword
  CategoryPageHandler* handler = nullptr;
  uint32_t firstId = 0;
  uint32_t endId = 0;  // one past the last id
  int16_t pageNumber = 0;
};

}  // namespace stackconf
