/*
 * Draws a carried weight against a capacity as a label and two fills. The setters store their
 * numbers and redraw through UpdateView, so label and bars come from the same three values.
 */
#include "hangar/workshop/LoadoutBar.h"

#include "engine/Image.h"
#include "engine/Text.h"

namespace Nimbrel::Workshop {

void LoadoutBar::SetCurrentLoadout(int current, int max) {
    _currentLoadout = current;
    _maxLoadout = max;
    _newModuleLoadout = 0;
    UpdateView();
}

void LoadoutBar::AddModuleLoadout(int weight) {
    _newModuleLoadout = weight;
    UpdateView();
}

void LoadoutBar::ClearModuleLoadout() {
    _newModuleLoadout = 0;
    UpdateView();
}

void LoadoutBar::UpdateView() {
    const int total = _currentLoadout + _newModuleLoadout;
    if (_loadoutLabel)
        _loadoutLabel->text = std::to_string(total) + "/" + std::to_string(_maxLoadout);
    // Strictly more than the capacity: 10 of 10 still takes the normal path, while 8 + 4 of 10
    // reads 12/10, fills both bars and recolours the current one.
    if (total > _maxLoadout) {
        if (_currentLoadoutBar) {
            _currentLoadoutBar->color = _overloadColor;
            _currentLoadoutBar->SetFillAmount(1);
        }
        if (_newLoadoutBar)
            _newLoadoutBar->SetFillAmount(1);
        return;
    }
    // A capacity of 0 carrying 0 shows empty bars.
    const float max = static_cast<float>(_maxLoadout);
    if (_currentLoadoutBar) {
        _currentLoadoutBar->color = _defaultColor;
        _currentLoadoutBar->SetFillAmount(max > 0 ? static_cast<float>(_currentLoadout) / max : 0);
    }
    // This fill measures the total, not the pending weight alone: 4 + 2 of 10 gives 0.4 above and
    // 0.6 here.
    if (_newLoadoutBar)
        _newLoadoutBar->SetFillAmount(max > 0 ? static_cast<float>(total) / max : 0);
}

} // namespace Nimbrel::Workshop
