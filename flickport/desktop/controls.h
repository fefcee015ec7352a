#pragma once
// The few control kinds the hidden windows carry. No toolkit: a control is
// its visible state, and the window's handlers act on it.

#include <cstdint>
#include <string>
#include <vector>

namespace flickport {

struct TLabel {
    std::string Caption;
};

struct TEdit {
    std::string Text;
    bool ReadOnly = false;
};

struct TButton {
    std::string Caption;
    std::string Hint;
};

struct TCheckBox {
    std::string Caption;
    bool Checked = false;
};

struct TMemo {
    std::vector<std::string> Lines;
    bool VerticalScrollBar = false;
};

struct TTabSheet {
    std::string Caption;
    bool TabVisible = true;
};

} // namespace flickport
