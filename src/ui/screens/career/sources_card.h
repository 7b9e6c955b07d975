#pragma once

#include "kit/card.h"

namespace mirava {

class CareerController;
class ProgressSpinner;
class SourceRow;

// Whether the Habr Career and HeadHunter accounts are linked, with the
// buttons that start the linking in the browser; a spinner while the status
// is being asked.
class SourcesCard : public Card {
    Q_OBJECT
public:
    explicit SourcesCard(CareerController& controller, QWidget* parent = nullptr);

    void refresh();

private:
    CareerController& m_controller;
    ProgressSpinner* m_spinner;
    QWidget* m_body;
    SourceRow* m_habr;
    SourceRow* m_hh;
};

} // namespace mirava
