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
    TextField* queryField() const { return query_; }

private:
    void search();

    CareerController& controller_;
    TextField* query_;
    QToolButton* searchButton_;
    ProgressSpinner* spinner_;
    QLabel* empty_;
    VacancyList* results_;
};

} // namespace mirava
