#pragma once

#include <QScrollArea>
#include <initializer_list>

namespace mirava {

class PageColumnLayout;

// One vertically scrolling column of child widgets with a margin on every
// side, at most `maxColumnWidth` wide and centred at the top. Focused by a
// click, it scrolls with the arrow keys, PageUp/PageDown, Home and End; Tab
// passes over it to its controls.
class Page : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int margin = 20;
    static constexpr int maxColumnWidth = 840;

    explicit Page(QWidget* parent = nullptr);
    explicit Page(std::initializer_list<QWidget*> children, QWidget* parent = nullptr);

    void addWidget(QWidget* child);
    // Vertical gap between two children (between the visible boxes of cards).
    void setSpacing(int spacing);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    PageColumnLayout* m_column;
};

} // namespace mirava
