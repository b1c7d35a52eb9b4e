// CInputWatch: calls back after the user's input anywhere in the program
// (a key, a mouse button let go, the wheel, the keyboard focus moving, a
// window activated or left), so that what depends on it is refreshed when something
// happens instead of on a timer.
#pragma once

#include <QObject>
#include <functional>

class CInputWatch : public QObject
{
public:
    // Watches every event of the application until it is destroyed.
    CInputWatch(std::function<void()> onInput, QObject* parent);
    ~CInputWatch() override;
    CInputWatch(const CInputWatch&) = delete;
    CInputWatch& operator=(const CInputWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onInput;
};
