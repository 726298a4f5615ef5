// Dialog templates, as the dialog manager reads a DIALOG resource and measures it: the pixels of
// every control, the tab order both ways and the default command.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::optional<DialogTemplate> dialog =
      ParseDialogTemplate(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!dialog) return 0;
  const DialogBaseUnits base = BaseUnitsFromFont(312, 13);
  DialogUnitsToPixels(dialog->units, base);
  for (const DialogControl& control : dialog->controls) {
    DialogUnitsToPixels(control.units, base);
    dialog->IndexOf(control.id);
    control.IconName();
  }
  for (bool forward : {true, false}) {
    int at = dialog->FirstTabStop();
    for (std::size_t step = 0; step <= dialog->controls.size(); ++step) at = dialog->NextTabStop(at, forward);
  }
  dialog->DefaultCommand();
  return 0;
}
