#pragma once

#include "kit/overlay.h"

#include <QPropertyAnimation>

class QScrollArea;

namespace mirava {

class SheetPanel;

// A panel that rises from the bottom of the host's window over a scrim and
// holds any content. It grows with its content up to the window's full height
// and scrolls beyond that. Escape, a click on the scrim or dragging its handle
// down closes it without an answer; the content answers with accept().
//
//     auto* sheet = new BottomSheet(this, content);
//     connect(save, &QPushButton::clicked, sheet, [sheet] { sheet->accept(true); });
//     std::optional<QVariant> answer = co_await sheet->open();
class BottomSheet : public Overlay {
    Q_OBJECT
public:
    static constexpr int riseMs = 250;
    static constexpr int maxWidth = 640;

    BottomSheet(QWidget* host, QWidget* content);
    ~BottomSheet() override;

    // Shorthand for a sheet whose content finds it through Overlay::enclosing().
    static QCoro::Task<std::optional<QVariant>> show(QWidget* host, QWidget* content);

    QWidget* handle() const;
    QWidget* panel() const override;

protected:
    void layoutPanel() override;
    void animateIn() override;
    void animateOut() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect restingGeometry() const;
    void dragBy(int dy);
    void dragReleased(int dy);

    SheetPanel* m_panel;
    QWidget* m_content;
    QScrollArea* m_scroll;
    QPropertyAnimation m_motion;
};

} // namespace mirava
