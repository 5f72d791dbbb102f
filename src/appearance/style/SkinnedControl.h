#pragma once

class TsCommonData;

// A control that names its own section (TsPanel, TsEdit): the style draws it from that section
// instead of the section of its kind of widget.
class SkinnedControl {
public:
    virtual const TsCommonData& skinData() const = 0;
    // Whether the style paints the control's whole background (PE_Widget) from its section.
    virtual bool skinPaintsBackground() const { return false; }

protected:
    SkinnedControl() = default;
    SkinnedControl(const SkinnedControl&) = default;
    SkinnedControl& operator=(const SkinnedControl&) = default;
    ~SkinnedControl() = default;
};
