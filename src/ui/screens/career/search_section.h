#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace mirava {

class CareerController;
class ProgressSpinner;
class TextField;
class VacancyList;

// The search input with its search button (Enter searches too, even while
// busy), then a spinner while busy, the rated results, or the empty text.
class SearchSection : public QWidget {
    Q_OBJECT
public:
    explicit SearchSection(CareerController& controller, QWidget* parent = nullptr);

    void refresh();
    TextField* queryField() const { return m_query; }

signals:
    // The button or Enter started a search.
    void searchStarted();

private:
    void search();

    CareerController& m_controller;
    TextField* m_query;
    QToolButton* m_searchButton;
    ProgressSpinner* m_spinner;
    QLabel* m_empty;
    VacancyList* m_results;
};

} // namespace mirava
