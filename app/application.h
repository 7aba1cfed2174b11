#pragma once
// Start-up: the main window first, then the options dialog, both living until
// the program ends.

#include <memory>

#include "app/main_form.h"
#include "params/options.h"

namespace vendaro {

class Application {
  public:
    explicit Application(Services& services);
    ~Application();

    TfmMain& main() { return *fmMain_; }
    TfmOptions& options() { return *fmOptions_; }

  private:
    std::unique_ptr<TfmMain> fmMain_;
    std::unique_ptr<TfmOptions> fmOptions_;
};

}  // namespace vendaro
