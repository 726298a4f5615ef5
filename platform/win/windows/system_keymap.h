// The system's virtual-key codes as the window system's own (keyboard.h): letters and digits are
// the same, the other keys are numbered apart.
#pragma once

#include <vector>

// The window system's code for a key the system reports; VK_OTHER for one without a code here.
int VirtualKeyFromSystem(int systemKey);
// Every system code that gives `vk`, for asking the system whether the key is held.
const std::vector<int>& SystemKeysFor(int vk);
