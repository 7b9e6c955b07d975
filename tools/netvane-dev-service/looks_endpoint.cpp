/*
 * Publishes a list of looks as JSON and paints their pictures on demand. Both halves rest on the
 * same fixture: manifest puts each look's picture name into an image URL, and picture turns that
 * name back into the look, whose palette colours the drawing. Encoded pictures are kept in
 * m_pictures by name, so a repeated request skips the drawing.
 */
#include "looks_endpoint.h"

#include "fixtures.h"
#include "json_io.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <nlohmann/json.hpp>

namespace mirava {

namespace {

constexpr char16_t picturePath[] = u"/mirava/content/daily_looks/";

// The result points into the fixture's data, which therefore has to stay loaded while the caller
// uses it.
const nlohmann::ordered_json* findLook(const QString& picture) {
    for (const auto& look : fixture(QStringLiteral("daily_looks.json"))["looks"]) {
        if (fromUtf8(look["picture"].get<std::string>()) == picture)
            return &look;
    }
    return nullptr;
}

// A plain fashion plate: a two-colour background and a stylised figure in the
// look's colours, 600 by 800 pixels.
QImage drawPicture(const QColor& first, const QColor& second) {
    QImage image(600, 800, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, 800);
    background.setColorAt(0, second.lighter(115));
    background.setColorAt(1, second.darker(110));
    // A new QImage holds undefined pixels, so the background has to cover the whole of it before
    // anything else is drawn.
    painter.fillRect(image.rect(), background);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE8, 0xC9, 0xB0));
    painter.drawEllipse(QPointF(300, 150), 52, 60);
    painter.drawRect(QRectF(285, 200, 30, 30));

    // A trapezoid centred on x = 300, widening from 140 pixels at the shoulders to 260 at the hem.
    // It starts at y = 230, exactly where the neck ends.
    QPainterPath coat;
    coat.moveTo(230, 230);
    coat.lineTo(370, 230);
    coat.lineTo(430, 700);
    coat.lineTo(170, 700);
    coat.closeSubpath();
    painter.setBrush(first);
    painter.drawPath(coat);

    // The legs begin at y = 700, the hem of the coat. The belt comes last to lie over the coat,
    // and at 200 pixels it is slightly wider than the coat at that height.
    painter.setBrush(first.darker(130));
    painter.drawRect(QRectF(240, 700, 40, 60));
    painter.drawRect(QRectF(320, 700, 40, 60));
    painter.setBrush(second.darker(150));
    painter.drawRect(QRectF(200, 420, 200, 18));
    // Ended explicitly so that no painter is still active on the image when it is returned.
    painter.end();
    return image;
}

} // namespace

HttpResponse LooksEndpoint::manifest(const QString& origin) const {
    const nlohmann::ordered_json& source = fixture(QStringLiteral("daily_looks.json"));
    nlohmann::ordered_json looks = nlohmann::ordered_json::array();
    for (const auto& look : source["looks"]) {
        const QString host =
            look.contains("foreign_host")
                ? QStringLiteral("https://") + fromUtf8(look["foreign_host"].get<std::string>())
                : origin;
        // Fields are copied by name, so the palette and other keys of the fixture do not reach the
        // client.
        nlohmann::ordered_json published;
        published["id"] = look["id"];
        published["batch_id"] = look["batch_id"];
        published["image_url"] =
            utf8(host + QStringView(picturePath).toString() +
                 fromUtf8(look["picture"].get<std::string>()) + QStringLiteral(".webp"));
        published["title"] = look["title"];
        published["description"] = look["description"];
        published["items"] = look["items"];
        published["styling_tip"] = look["styling_tip"];
        published["occasion"] = look["occasion"];
        looks.push_back(published);
    }
    nlohmann::ordered_json manifest;
    manifest["active_batch_id"] = source["active_batch_id"];
    manifest["looks"] = looks;
    return jsonResponse(200, manifest);
}

HttpResponse LooksEndpoint::picture(const QString& fileName) {
    if (!fileName.endsWith(QStringLiteral(".webp")))
        throw BadRequest{404, QStringLiteral("No such picture")};
    // Removes the five characters of ".webp", leaving the name under which the look is found and
    // the picture cached.
    const QString name = fileName.chopped(5);
    auto cached = m_pictures.constFind(name);
    if (cached == m_pictures.cend()) {
        const nlohmann::ordered_json* look = findLook(name);
        if (!look)
            throw BadRequest{404, QStringLiteral("No such picture")};
        // The palette needs two colours: the first paints the coat and legs, the second the
        // background and belt.
        const QImage image =
            drawPicture(QColor(fromUtf8((*look)["palette"][0].get<std::string>())),
                        QColor(fromUtf8((*look)["palette"][1].get<std::string>())));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QImageWriter writer(&buffer, "webp");
        writer.setQuality(80);
        // A failure throws before the insert below, so it is not cached and the next request tries
        // again.
        if (!writer.write(image))
            throw BadRequest{
                500, QStringLiteral("Cannot encode the picture: %1").arg(writer.errorString())};
        cached = m_pictures.insert(name, bytes);
    }
    return HttpResponse{200, "image/webp", *cached, {}};
}

} // namespace mirava
