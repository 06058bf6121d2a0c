#pragma once

#include <functional>
#include <utility>

// A page's widget that most openings of the page never show (its record form): built by `build`
// the first time it is reached, so that the page opens on its list without paying for it. It
// reads as the widget's pointer.
template <class Widget>
class BuiltOnFirstUse {
public:
    explicit BuiltOnFirstUse(std::function<Widget*()> build) : build_(std::move(build)) {}
    BuiltOnFirstUse(const BuiltOnFirstUse&) = delete;
    BuiltOnFirstUse& operator=(const BuiltOnFirstUse&) = delete;

    Widget* get() const
    {
        if (!widget_) widget_ = build_();
        return widget_;
    }
    Widget* operator->() const { return get(); }
    operator Widget*() const { return get(); }
    bool is_built() const { return widget_ != nullptr; }

private:
    std::function<Widget*()> build_;
    mutable Widget* widget_ = nullptr;
};
