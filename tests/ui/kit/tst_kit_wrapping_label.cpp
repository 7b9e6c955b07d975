/*
 * Checks that text widgets measure themselves again when what they were measured from changes. A
 * WrappingLabel and a plain QLabel get the same font, text and change, and must then give equal
 * heights; the data rows carry the change as a callable. A ClampedText switched from a small font
 * to a large one is compared with one made in the large font.
 */
#include "kit/clamped_text.h"
#include "kit/wrapping_label.h"

#include <QTest>
#include <functional>

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

const QString longText =
    u"Слова, которые переносятся на следующие строки, когда места мало. "_s.repeated(4);

using Change = std::function<void(QLabel&)>;

} // namespace

// Lets the callable be stored as a test data column and fetched back by type.
Q_DECLARE_METATYPE(Change)

class TestKitWrappingLabel : public QObject {
    Q_OBJECT

private slots:
    void heightFollowsEveryChange_data() {
        QTest::addColumn<Change>("change");
        QTest::newRow("shorter text") << Change([](QLabel& l) { l.setText(u"Коротко"_s); });
        QTest::newRow("rich text") << Change([](QLabel& l) {
            l.setTextFormat(Qt::RichText);
            l.setText(u"<div style=\"line-height:40px\">"_s + longText + u"</div>"_s);
        });
        QTest::newRow("larger font") << Change([](QLabel& l) {
            QFont f = l.font();
            f.setPixelSize(30);
            l.setFont(f);
        });
        QTest::newRow("contents margins")
            << Change([](QLabel& l) { l.setContentsMargins(0, 30, 0, 30); });
        QTest::newRow("margin") << Change([](QLabel& l) { l.setMargin(25); });
        QTest::newRow("indent") << Change([](QLabel& l) { l.setIndent(120); });
        QTest::newRow("no wrapping") << Change([](QLabel& l) { l.setWordWrap(false); });
    }

    // Remembered heights never outlive what they were measured from: after
    // any change the label answers as a plain label with the same settings.
    void heightFollowsEveryChange() {
        QFETCH(Change, change);
        WrappingLabel label;
        QLabel plain;
        plain.setWordWrap(true);
        for (QLabel* l : {static_cast<QLabel*>(&label), &plain}) {
            QFont f = l->font();
            f.setPixelSize(14);
            l->setFont(f);
            l->setText(longText);
        }
        // Asking before the change gives the label something to remember; without this round a
        // stale height could not show below.
        for (const int width : {120, 200, 320})
            QCOMPARE(label.heightForWidth(width), plain.heightForWidth(width));

        change(label);
        change(plain);
        // 500 was not asked before, so it covers a width with no earlier answer.
        for (const int width : {120, 200, 320, 500})
            QCOMPARE(label.heightForWidth(width), plain.heightForWidth(width));
    }

    // Clamped text measured in one font lays itself out again in another, as
    // text made in that font does.
    void clampedTextFollowsItsFont() {
        QFont small;
        small.setPixelSize(12);
        QFont large = small;
        large.setPixelSize(28);
        ClampedText text(3, small, Qt::black);
        text.setText(longText);
        text.resize(200, text.heightForWidth(200));
        const QStringList smallLines = text.shownLines();

        // No resize follows: the text keeps the height that fitted the small font, yet must show
        // the same lines as the fresh one.
        text.setFont(large);
        ClampedText fresh(3, large, Qt::black);
        fresh.setText(longText);
        fresh.resize(200, fresh.heightForWidth(200));
        QCOMPARE(text.heightForWidth(200), fresh.heightForWidth(200));
        QCOMPARE(text.shownLines(), fresh.shownLines());
        // Guards against a pass in which the font made no difference to the line breaks.
        QVERIFY(text.shownLines() != smallLines);
    }
};

QTEST_MAIN(TestKitWrappingLabel)
#include "tst_kit_wrapping_label.moc"
