#include "shell/DebugModeRateBox.h"

#include "shell/SceneControl.h"
#include "shell/SceneName.h"

void DebugModeRateBox::OnRateBoxClick() {
    if (auto* control = Talvex::SceneManagement::SceneControl::Instance())
        control->LoadPopupScene(Nimbrel::SceneManagement::SceneName::RATE_BOX, nullptr, nullptr);
}
