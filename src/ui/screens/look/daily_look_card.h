#pragma once

#include "kit/network_image.h"
#include "look/daily_look.h"
#include "screens/look/daily_look_image.h"

#include <QPointer>
#include <QWidget>

namespace mirava {

// The day's look: its picture across the top, then "ОБРАЗ ДНЯ", the title,
// the description, and — each only when present — the pieces, the styling
// tip and the occasion. A warm light panel with rounded corners.
class DailyLookCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int radius = 26;

    DailyLookCard(const DailyLook& look, ImageLoader loadPicture, QWidget* parent = nullptr);

    // Shows `look` in place. The picture element is kept while the look's id
    // stays the same and replaced by a fresh one for another id.
    void setLook(const DailyLook& look);
    const DailyLook& look() const { return m_look; }
    DailyLookImage* image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildTexts(const DailyLook& look);

    ImageLoader m_loadPicture;
    DailyLook m_look;
    QPointer<DailyLookImage> m_image;
    QPointer<QWidget> m_texts;
};

} // namespace mirava
