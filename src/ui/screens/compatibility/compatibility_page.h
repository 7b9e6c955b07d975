#pragma once

#include "compatibility/compatibility_page_state.h"

#include <QWidget>

class QLabel;

namespace mirava {

class CompatibilityDetail;
class CompatibilityRing;
class EditorialLabel;
class SignSelector;

// The "compatibility" section: two sign selectors (starting at libra and
// leo), the score ring with the verdict, the pair line, the summary and the
// three details. Computed on the device; nothing is stored.
class CompatibilityPage : public QWidget {
    Q_OBJECT
public:
    explicit CompatibilityPage(QWidget* parent = nullptr);

    const CompatibilityPageState& state() const { return m_state; }
    SignSelector* yourSelector() const { return m_your; }
    SignSelector* partnerSelector() const { return m_partner; }
    CompatibilityRing* ring() const { return m_ring; }
    EditorialLabel* pairLine() const { return m_pair; }
    QLabel* summary() const { return m_summary; }
    QList<CompatibilityDetail*> details() const { return {m_strength, m_care, m_advice}; }

private:
    void showResult();

    CompatibilityPageState m_state;
    SignSelector* m_your;
    SignSelector* m_partner;
    CompatibilityRing* m_ring;
    EditorialLabel* m_pair;
    QLabel* m_summary;
    CompatibilityDetail* m_strength;
    CompatibilityDetail* m_care;
    CompatibilityDetail* m_advice;
};

} // namespace mirava
