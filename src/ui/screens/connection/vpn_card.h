#pragma once

#include "connection/awg_tunnel_status.h"
#include "kit/card.h"

#include <functional>

class QLabel;

namespace mirava {

class EditorialLabel;
class ShieldButton;

// The connection card: its label, a headline and a grey line for the
// situation (switching, off, up without traffic, working), the line about
// the access bound to the phone unless it works, and the round button that
// switches the connection.
class VpnCard : public Card {
    Q_OBJECT
public:
    explicit VpnCard(std::function<void()> toggle, QWidget* parent = nullptr);

    void setValues(const AwgTunnelStatus& status, bool busy);

    EditorialLabel* headline() const { return m_headline; }
    QLabel* detail() const { return m_detail; }
    QLabel* phoneBinding() const { return m_phoneBinding; }
    ShieldButton* button() const { return m_button; }

private:
    std::function<void()> m_toggle;
    EditorialLabel* m_headline;
    QLabel* m_detail;
    QLabel* m_phoneBinding;
    ShieldButton* m_button;
};

} // namespace mirava
