/*
 * Checks the answers of the reference service itself: look manifest, version file and download,
 * chat, career and connection requests, and faults set from outside. fetch sends a plain request
 * and returns status, type and body, whatever the status; NetvaneApi sends requests with the
 * service's client configuration and throws NetvaneApiException on a refusal. Several tests share
 * one service, m_service, started in initTestCase with a limit of two chat messages a day, so they
 * use installation ids of their own and must clear the faults they set. Tests that need other
 * start options run a service of their own.
 */
#include "netvane/netvane_api.h"
#include "support/reference_service_process.h"
#include "support/wait_for_task.h"

#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <nlohmann/json.hpp>

using namespace mirava;

namespace {

struct Answer {
    // Stays 0 when no HTTP answer came, for example on a failed connection, because the missing
    // attribute converts to 0.
    int status = 0;
    QByteArray contentType;
    QByteArray body;

    // Parses the body afresh on each call and throws when it is not JSON. The result is a new
    // document, so a reference into it must not outlive the statement that made it.
    nlohmann::ordered_json json() const {
        return nlohmann::ordered_json::parse(body.cbegin(), body.cend());
    }
};

// A request without the access token, as the look catalogue, the update check
// and the career client send them, over TLS that trusts the service only.
Answer fetch(const ReferenceServiceProcess& service, const QByteArray& method, const QString& url,
             const QByteArray& body = {}) {
    // A manager for each call, so no connection or cookie passes from one request to the next. It
    // owns the reply, which is why the results are copied out before it goes.
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(service.certificatePath()));
    request.setSslConfiguration(tls);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json; charset=utf-8"));
    QNetworkReply* reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks here while events still run, until the reply has finished. An error status such as
    // 404 ends the loop in the same way and is returned, not thrown.
    loop.exec();
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
                  reply->readAll()};
    reply->deleteLater();
    return answer;
}

// One valid question with fixed facts. The chat tests depend on them: the cycle is enabled but not
// configured, the journal is off, and the user's message comes last.
nlohmann::ordered_json chatBody(const std::string& installation, const std::string& gender,
                                const std::string& message) {
    nlohmann::ordered_json body;
    body["installation_id"] = installation;
    body["name"] = "Катя";
    body["assistant_name"] = "Мира";
    body["assistant_gender"] = gender;
    body["birthday"] = "1994-10-02";
    body["sign"] = "libra";
    body["cycle_enabled"] = true;
    body["cycle_configured"] = false;
    body["journal_enabled"] = false;
    body["journal_started"] = false;
    // Each inner pair of strings becomes a member, so {{"role", "user"}, {"content", message}} is
    // one object with two members.
    body["messages"] =
        nlohmann::ordered_json::array({{{"role", "assistant"}, {"content", "Здравствуйте!"}},
                                       {{"role", "user"}, {"content", message}}});
    return body;
}

QByteArray bytes(const nlohmann::ordered_json& json) {
    return QByteArray::fromStdString(json.dump());
}

} // namespace

class TestDevServiceEndpoints : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void lookManifestExercisesTheCatalogueRules();
    void versionFile_data();
    void versionFile();
    void downloadServesTheGivenInstaller();
    void chatRepliesWithTheFactsSent_data();
    void chatRepliesWithTheFactsSent();
    void chatDailyLimitPerInstallation();
    void chatRejectsAConversationNotEndingWithTheUser();
    void careerSearchFixtureAndPaging();
    void careerLoginLinksTheAccountOfThatInstallation();
    void careerDraftUsesVacancyAndFacts();
    void careerFaultsHitOneEndpointOrOneRequest();
    void deeplyNestedBodyIsRefused();
    void connectionRecordConfigurationsAndRefresh();
    void connectionFailures_data();
    void connectionFailures();

private:
    std::unique_ptr<ReferenceServiceProcess> m_service;
};

void TestDevServiceEndpoints::initTestCase() {
    m_service = std::make_unique<ReferenceServiceProcess>(
        QStringList{QStringLiteral("--chat-daily-limit"), QStringLiteral("2")});
}

void TestDevServiceEndpoints::lookManifestExercisesTheCatalogueRules() {
    const Answer answer = fetch(
        *m_service, "GET",
        m_service->origin() +
            QStringLiteral("/mirava/content/daily-looks.json?day=2026-07-15T00%3A00%3A00.000Z"));
    QCOMPARE(answer.status, 200);
    const nlohmann::ordered_json manifest = answer.json();
    const std::string active = manifest["active_batch_id"].get<std::string>();
    QVERIFY(!active.empty());
    const QStringList reserveIds = {
        QStringLiteral("2026-07-burgundy-ivory-01"), QStringLiteral("2026-07-black-silver-02"),
        QStringLiteral("2026-07-cashmere-camel-03"), QStringLiteral("2026-07-emerald-aubergine-04"),
        QStringLiteral("2026-07-navy-dawn-05"),      QStringLiteral("2026-07-rose-oxblood-06"),
        QStringLiteral("2026-07-ivory-stone-07"),    QStringLiteral("2026-07-cobalt-tobacco-08")};
    int inActiveBatch = 0, otherBatch = 0, foreignHost = 0, reserveTwins = 0, newIds = 0;
    for (const auto& look : manifest["looks"]) {
        const QUrl image(QString::fromStdString(look["image_url"].get<std::string>()));
        if (look["batch_id"] != active) {
            ++otherBatch;
            continue;
        }
        ++inActiveBatch;
        if (image.host() != u"127.0.0.1") {
            ++foreignHost;
            continue;
        }
        QVERIFY(image.path().startsWith(u"/mirava/content/daily_looks/"));
        (reserveIds.contains(QString::fromStdString(look["id"].get<std::string>())) ? reserveTwins
                                                                                    : newIds)++;
        const Answer picture = fetch(*m_service, "GET", image.toString());
        QCOMPARE(picture.status, 200);
        QCOMPARE(picture.contentType, QByteArrayLiteral("image/webp"));
        // Decoding proves that the body is a picture, not just labelled as one. It needs Qt's WebP
        // image plugin; without it the image is null.
        QVERIFY(!QImage::fromData(picture.body, "WEBP").isNull());
    }
    // The lower bounds keep each rule exercised by the manifest. With one foreign host, ten active
    // looks leave at least nine pictures fetched.
    QVERIFY(inActiveBatch >= 10);
    QVERIFY(otherBatch >= 1);
    QCOMPARE(foreignHost, 1);
    QVERIFY(reserveTwins >= 1);
    QVERIFY(newIds >= 1);

    QCOMPARE(fetch(*m_service, "GET",
                   m_service->origin() + QStringLiteral("/mirava/content/daily_looks/none.webp"))
                 .status,
             404);
}

void TestDevServiceEndpoints::versionFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("environmentBuild");
    QTest::addColumn<int>("build");
    QTest::addColumn<int>("minSupported");
    // Without options the service reports build 34 and minimum 0. The number is written out, so it
    // has to follow the service's default.
    QTest::newRow("running build by default") << QStringList() << QByteArray() << 34 << 0;
    QTest::newRow("newer build, running one unsupported")
        << QStringList{QStringLiteral("--build"), QStringLiteral("35"),
                       QStringLiteral("--min-supported-build"), QStringLiteral("35")}
        << QByteArray() << 35 << 35;
    QTest::newRow("build from the environment") << QStringList() << QByteArray("36") << 36 << 0;
    QTest::newRow("the option wins over the environment")
        << QStringList{QStringLiteral("--build"), QStringLiteral("35")} << QByteArray("36") << 35
        << 0;
}

void TestDevServiceEndpoints::versionFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, environmentBuild);
    QFETCH(int, build);
    QFETCH(int, minSupported);
    // Set before the service starts, since a process takes its environment at its start.
    if (!environmentBuild.isEmpty())
        qputenv("NETVANE_DEV_SERVICE_BUILD", environmentBuild);
    // Clears the variable on every way out, a failed check included, so that it cannot reach the
    // next row. Clearing one that was never set does no harm.
    const auto unsetBuild = qScopeGuard([] { qunsetenv("NETVANE_DEV_SERVICE_BUILD"); });
    const ReferenceServiceProcess service(arguments);
    const Answer answer =
        fetch(service, "GET", service.origin() + QStringLiteral("/mirava/windows/version.json"));
    QCOMPARE(answer.status, 200);
    const nlohmann::ordered_json file = answer.json();
    QCOMPARE(file["build"].get<int>(), build);
    QCOMPARE(file["min_supported_build"].get<int>(), minSupported);
    // For build 35 the version must end in "+35".
    QVERIFY(file["version"].get<std::string>().ends_with("+" + std::to_string(build)));
    // The download address must lead back to the local machine; a different host fails here,
    // before anything is requested from it.
    const QUrl url(QString::fromStdString(file["url"].get<std::string>()));
    QCOMPARE(url.scheme(), QStringLiteral("https"));
    QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
    QVERIFY(url.path().startsWith(u"/mirava/"));
    // The download is a small placeholder file, not a page and not a program.
    const Answer download = fetch(service, "GET", url.toString());
    QCOMPARE(download.status, 200);
    QCOMPARE(download.contentType, QByteArray("application/octet-stream"));
    QVERIFY(download.body.startsWith("Mirava "));
    QVERIFY(download.body.contains("placeholder"));
}

void TestDevServiceEndpoints::downloadServesTheGivenInstaller() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A program's first bytes, a zero and every other byte value: served as
    // they are, not as text.
    QByteArray installer("MZ\x90\0\x03", 5);
    // 7 and 256 have no common factor, so any 256 steps in a row give every byte value once: 0, 7,
    // 14 and, at i = 37, 259 % 256 = 3. With the five leading bytes the file has 70,005.
    for (int i = 0; i < 70'000; ++i)
        installer.append(char(i * 7 % 256));
    const QString path = folder.filePath(QStringLiteral("Mirava-setup.exe"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(installer);
    file.close();

    const ReferenceServiceProcess service(
        {QStringLiteral("--build"), QStringLiteral("35"), QStringLiteral("--installer"), path});
    const Answer version =
        fetch(service, "GET", service.origin() + QStringLiteral("/mirava/windows/version.json"));
    // The address comes from the version file, so the name under which the installer is served is
    // not assumed here.
    const QString url = QString::fromStdString(version.json()["url"].get<std::string>());
    const Answer download = fetch(service, "GET", url);
    QCOMPARE(download.status, 200);
    QCOMPARE(download.contentType, QByteArray("application/octet-stream"));
    QCOMPARE(download.body, installer);
    QCOMPARE(fetch(service, "GET", service.origin() + QStringLiteral("/mirava/windows/other.exe"))
                 .status,
             404);

    // A file that is not there stops the service at its start.
    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error, ReferenceServiceProcess({QStringLiteral("--installer"),
                                                     folder.filePath(QStringLiteral("none.exe"))}));
}

// Each expected text is a part of the reply that follows from the facts in chatBody or from the
// gender. The two greetings differ only in gender, and neither expected text is contained in the
// other, so a mixed-up form fails.
void TestDevServiceEndpoints::chatRepliesWithTheFactsSent_data() {
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cycle not configured")
        << QStringLiteral("female") << QStringLiteral("Что с моим циклом?")
        << QStringLiteral("ещё не настроен");
    QTest::newRow("greeting, male assistant")
        << QStringLiteral("male") << QStringLiteral("Привет!") << QStringLiteral("Рад вас видеть");
    QTest::newRow("greeting, female assistant")
        << QStringLiteral("female") << QStringLiteral("Привет!")
        << QStringLiteral("Рада вас видеть");
    QTest::newRow("journal off") << QStringLiteral("female")
                                 << QStringLiteral("Стоит ли вести дневник?")
                                 << QStringLiteral("включить личный дневник");
}

void TestDevServiceEndpoints::chatRepliesWithTheFactsSent() {
    QFETCH(QString, gender);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    // An id for each row, taken from its tag, so every row sends one message of its two and the
    // limit stays out of play.
    const QString installation =
        QStringLiteral("facts-") + QString::fromUtf8(QTest::currentDataTag());
    const nlohmann::ordered_json reply =
        waitForTask(NetvaneApi(m_service->serviceConfig())
                        .post(QStringLiteral("/mirava/chat"),
                              chatBody(installation.toStdString(), gender.toStdString(),
                                       message.toStdString())));
    const QString text = QString::fromStdString(reply["reply"].get<std::string>());
    QVERIFY2(text.contains(QStringLiteral("Катя")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Мира")), qPrintable(text));
    QVERIFY2(text.contains(expected), qPrintable(text));
}

void TestDevServiceEndpoints::chatDailyLimitPerInstallation() {
    const NetvaneApi api(m_service->serviceConfig());
    // Uses up the limit of two; both must be answered, since a refusal would throw.
    for (int i = 0; i < 2; ++i)
        waitForTask(
            api.post(QStringLiteral("/mirava/chat"), chatBody("limited", "female", "Как дела?")));
    try {
        waitForTask(
            api.post(QStringLiteral("/mirava/chat"), chatBody("limited", "female", "Как дела?")));
        // Reached only when the third message is answered. A refusal throws from waitForTask and
        // goes to the handler.
        QFAIL("the daily limit was not applied");
    } catch (const NetvaneApiException& error) {
        QCOMPARE(error.message(), QStringLiteral("Daily message limit reached"));
    }
    // The same installation without an access token gives 401, not the limit message, so access is
    // checked first. The raw address needs the /api prefix that the paths given to NetvaneApi
    // leave out.
    const Answer other =
        fetch(*m_service, "POST", m_service->origin() + QStringLiteral("/api/mirava/chat"),
              bytes(chatBody("limited", "female", "Ещё раз")));
    QCOMPARE(other.status, 401);
    QVERIFY(waitForTask(api.post(QStringLiteral("/mirava/chat"),
                                 chatBody("another", "female", "Как дела?")))
                .contains("reply"));
}

void TestDevServiceEndpoints::chatRejectsAConversationNotEndingWithTheUser() {
    nlohmann::ordered_json body = chatBody("shape", "female", "Привет");
    // The roles are now assistant, user, assistant, which breaks only the rule on the last
    // message.
    body["messages"].push_back({{"role", "assistant"}, {"content", "Ответ"}});
    try {
        waitForTask(
            NetvaneApi(m_service->serviceConfig()).post(QStringLiteral("/mirava/chat"), body));
        QFAIL("a conversation ending with the assistant was answered");
    } catch (const NetvaneApiException& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("The conversation must end with the user's message"));
    }
}

void TestDevServiceEndpoints::careerSearchFixtureAndPaging() {
    const QString base = m_service->origin() + QStringLiteral("/api/career/habr/vacancies");
    std::vector<nlohmann::ordered_json> all;
    // Asks for page after page until one comes back empty. At 20 items at most, 60 vacancies take
    // at least three pages and a last empty one.
    for (int page = 1;; ++page) {
        const Answer answer =
            fetch(*m_service, "GET", base + QStringLiteral("?text=&page=%1").arg(page));
        QCOMPARE(answer.status, 200);
        const auto items = answer.json()["items"];
        if (items.empty())
            break;
        QVERIFY(items.size() <= 20);
        all.insert(all.end(), items.begin(), items.end());
    }
    QVERIFY(all.size() >= 60);
    int bothBounds = 0, oneBound = 0, noSalary = 0, foreignCurrency = 0, fractions = 0,
        habrHost = 0, otherHost = 0, emptyAddress = 0;
    for (const auto& vacancy : all) {
        // A missing key is treated as null. The check comes first because operator[] on a const
        // object must not be given an absent key.
        const auto& salary = vacancy.contains("salary") ? vacancy["salary"] : nullptr;
        if (salary.is_object()) {
            // The counter is chosen in the same expression: both bounds, one, or none, so an
            // object with two nulls counts as no salary.
            const bool from = !salary["from"].is_null(), to = !salary["to"].is_null();
            (from && to ? bothBounds : from || to ? oneBound : noSalary)++;
            foreignCurrency += salary["currency"] != "RUR";
            // Adding a bool counts 1 for true. A bound of 1500.5 is a fraction here, 1500 is not.
            fractions += salary["from"].is_number_float() || salary["to"].is_number_float();
        } else {
            ++noSalary;
        }
        const QUrl address(QString::fromStdString(vacancy["alternate_url"].get<std::string>()));
        (address.isEmpty()                      ? emptyAddress
         : address.host() == u"career.habr.com" ? habrHost
                                                : otherHost)++;
    }
    // These checks are about the sample data: each of these salary shapes must occur at least
    // once.
    QVERIFY(bothBounds > 0 && oneBound > 0 && noSalary > 0 && foreignCurrency > 0 && fractions > 0);
    int highlighted = 0, emptySnippets = 0;
    for (const auto& vacancy : all) {
        const auto& salary = vacancy["salary"];
        QVERIFY(salary.is_null() || (salary.is_object() && salary["gross"].is_boolean()));
        QVERIFY(vacancy["employer"]["name"].is_string() && vacancy["area"]["name"].is_string());
        for (const char* part : {"requirement", "responsibility"}) {
            // Null and an empty string both count as an empty snippet; only other values are read
            // as text.
            const auto& text = vacancy["snippet"][part];
            if (text.is_null() || text == "")
                ++emptySnippets;
            else
                highlighted += text.get<std::string>().find("<highlighttext>") != std::string::npos;
        }
    }
    QVERIFY(highlighted > 0 && emptySnippets > 0);
    QVERIFY(habrHost > 0 && otherHost > 0);
    QCOMPARE(emptyAddress, 1);

    const Answer search = fetch(
        *m_service, "GET",
        base + QStringLiteral("?text=%D0%9C%D0%B5%D0%BD%D0%B5%D0%B4%D0%B6%D0%B5%D1%80+%D0%BF%D1%80"
                              "%D0%BE%D0%B5%D0%BA%D1%82%D0%BE%D0%B2&page=1"));
    const auto found = search.json()["items"];
    // Without this the loop below could pass with nothing to check.
    QVERIFY(!found.empty());
    for (const auto& vacancy : found) {
        QString text;
        // Joins the fields that may hold the words, with null as empty text. The space after each
        // keeps a word from forming across two fields, while the two words may come from different
        // ones.
        for (const auto& part :
             {vacancy["name"], vacancy["employer"]["name"], vacancy["area"]["name"],
              vacancy["snippet"]["requirement"], vacancy["snippet"]["responsibility"]})
            text +=
                (part.is_string() ? QString::fromStdString(part.get<std::string>()) : QString()) +
                u' ';
        text = text.toLower();
        QVERIFY2(text.contains(QStringLiteral("менеджер")) &&
                     text.contains(QStringLiteral("проектов")),
                 qPrintable(text));
    }
}

void TestDevServiceEndpoints::careerFaultsHitOneEndpointOrOneRequest() {
    const QString origin = m_service->origin();
    const QString draft = origin + QStringLiteral("/api/career/applications/draft");
    nlohmann::ordered_json body;
    body["installation_id"] = "faults";
    body["vacancy_id"] = "7000100";
    body["vacancy_title"] = "Project Manager";
    body["company"] = "Яндекс";
    body["experience"] = "Факты";
    auto status = [&](const QString& path) {
        return fetch(*m_service, "GET", origin + path + QStringLiteral("?installation_id=faults"))
            .status;
    };
    // The log of the shared service can already hold earlier requests, so only those after this
    // point are compared.
    const qsizetype before = m_service->receivedRequests().size();

    // #2 hits the second draft request alone, giving 200, 500, 200. A fault without a number is
    // not tied to one request, and endpoints that no fault names go on answering.
    m_service->setFaults({QStringLiteral("career-draft#2=status:500"),
                          QStringLiteral("career-habr-status=status:503")});
    QList<int> drafts;
    for (int i = 0; i < 3; ++i)
        drafts.append(fetch(*m_service, "POST", draft, bytes(body)).status);
    QCOMPARE(drafts, (QList<int>{200, 500, 200}));
    QCOMPARE(status(QStringLiteral("/api/career/habr/status")), 503);
    QCOMPARE(status(QStringLiteral("/api/career/hh/status")), 200);

    // Setting faults anew counts requests from one again; a group fault
    // reaches every career endpoint.
    m_service->setFaults(
        {QStringLiteral("career-draft#1=status:418"), QStringLiteral("career=status:502")});
    // The numbered fault wins for the first request; the second has no fault of its own and falls
    // to the group's 502. The login address is outside the group and still gives 200.
    QCOMPARE(fetch(*m_service, "POST", draft, bytes(body)).status, 418);
    QCOMPARE(fetch(*m_service, "POST", draft, bytes(body)).status, 502);
    QCOMPARE(status(QStringLiteral("/api/career/hh/status")), 502);
    QCOMPARE(status(QStringLiteral("/api/auth/hh/login")), 200);
    m_service->setFaults({});

    const QString post = QStringLiteral("POST /api/career/applications/draft");
    // Nine requests in the order sent. Faulted ones are logged too, query strings are left out,
    // and setting the faults adds no entry.
    QCOMPARE(m_service->receivedRequests().mid(before),
             (QStringList{post, post, post, QStringLiteral("GET /api/career/habr/status"),
                          QStringLiteral("GET /api/career/hh/status"), post, post,
                          QStringLiteral("GET /api/career/hh/status"),
                          QStringLiteral("GET /api/auth/hh/login")}));

    // Refused forms: a number on the group of all endpoints, the number 0, a letter in place of
    // the number, and an unknown endpoint. Each is sent alone, so each must be refused by itself.
    for (const QString& invalid :
         {QStringLiteral("all#2=hang"), QStringLiteral("career-draft#0=hang"),
          QStringLiteral("career-draft#x=hang"), QStringLiteral("career-salary=hang")})
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_service->setFaults({invalid}));
}

void TestDevServiceEndpoints::careerLoginLinksTheAccountOfThatInstallation() {
    const QString origin = m_service->origin();
    // Returns a copy of the JSON value. A missing member would be null, which equals neither true
    // nor false, so it fails both kinds of check below.
    auto connected = [&](const QString& provider, const QString& installation) {
        return fetch(*m_service, "GET",
                     origin + QStringLiteral("/api/career/%1/status?installation_id=%2")
                                  .arg(provider, installation))
            .json()["connected"];
    };
    QVERIFY(connected(QStringLiteral("hh"), QStringLiteral("linking")) == false);
    // Opening the page is enough to link the account; no form is sent.
    const Answer page = fetch(
        *m_service, "GET", origin + QStringLiteral("/api/auth/hh/login?installation_id=linking"));
    QCOMPARE(page.status, 200);
    QVERIFY(page.contentType.startsWith("text/html"));
    // The link holds for this provider and this installation only: neither the other provider nor
    // another id is connected.
    QVERIFY(connected(QStringLiteral("hh"), QStringLiteral("linking")) == true);
    QVERIFY(connected(QStringLiteral("habr"), QStringLiteral("linking")) == false);
    QVERIFY(connected(QStringLiteral("hh"), QStringLiteral("someone-else")) == false);
}

void TestDevServiceEndpoints::careerDraftUsesVacancyAndFacts() {
    nlohmann::ordered_json body;
    body["installation_id"] = "drafting";
    body["vacancy_id"] = "7000100";
    body["vacancy_title"] = "Project Manager";
    body["company"] = "Яндекс";
    body["experience"] = "Опыт:\nВнедрила CRM в трёх филиалах";
    const Answer answer =
        fetch(*m_service, "POST",
              m_service->origin() + QStringLiteral("/api/career/applications/draft"), bytes(body));
    QCOMPARE(answer.status, 200);
    const QString letter = QString::fromStdString(answer.json()["cover_letter"].get<std::string>());
    QVERIFY(letter.contains(QStringLiteral("«Project Manager» в Яндекс")));
    QVERIFY(letter.contains(QStringLiteral("Внедрила CRM в трёх филиалах")));
    QVERIFY(!answer.json()["resume_focus"].get<std::string>().empty());
}

void TestDevServiceEndpoints::deeplyNestedBodyIsRefused() {
    // The brackets are balanced, so the text is well-formed JSON and the refusal has to come from
    // its depth, 200,001 levels with the outer object.
    const QByteArray nested =
        QByteArrayLiteral("{\"installation_id\": \"drafting\", \"company\": ") +
        QByteArray(200000, '[') + QByteArray(200000, ']') + '}';
    const QString url = m_service->origin() + QStringLiteral("/api/career/applications/draft");
    const Answer answer = fetch(*m_service, "POST", url, nested);
    QCOMPARE(answer.status, 400);
    QCOMPARE(QString::fromStdString(answer.json()["detail"].get<std::string>()),
             QStringLiteral("Request body nests too deeply"));
    // The service is still there for the next request.
    QCOMPARE(fetch(*m_service, "GET",
                   m_service->origin() + QStringLiteral("/mirava/windows/version.json"))
                 .status,
             200);
}

void TestDevServiceEndpoints::connectionRecordConfigurationsAndRefresh() {
    const NetvaneApi api(m_service->serviceConfig());
    // The phone is written here with a leading 8, spaces and brackets, later with +7; both must
    // find the same client.
    const nlohmann::ordered_json record = waitForTask(
        api.get(QStringLiteral("/mirava/client?phone=8%20(999)%20000-00-01&device_type=laptop_test"
                               "&installation_id=inst"),
                QStringLiteral("inst")));
    QCOMPARE(record["recommended_config_id"].get<int>(), 101);
    bool router = false, revoked = false, windows = false;
    // Each flag stays true once some configuration matches; one configuration may set several. The
    // two status texts are compared as spelled, capital letter included.
    for (const auto& config : record["configs"]) {
        router |= config["router_candidate"] == true;
        revoked |= config["status"] == "Revoked";
        windows |= config["product_type"] == "windows" && config["status"] == "active";
    }
    QVERIFY(router && revoked && windows);

    const QString configPath =
        QStringLiteral("/mirava/config/101?phone=%2B79990000001&installation_id=inst");
    const std::string before = waitForTask(api.get(configPath))["config_text"].get<std::string>();
    QVERIFY(before.find("[Interface]") != std::string::npos);
    QVERIFY(before.find("[Peer]") != std::string::npos);
    // Reading twice gives the same text, so the difference found after the refresh comes from the
    // refresh and not from the reading.
    QCOMPARE(waitForTask(api.get(configPath))["config_text"].get<std::string>(), before);

    nlohmann::ordered_json refresh;
    refresh["phone"] = "+79990000001";
    refresh["installation_id"] = "inst";
    refresh["device_id"] = 101;
    refresh["reason"] = "no_handshake";
    waitForTask(api.post(QStringLiteral("/mirava/refresh"), refresh, QStringLiteral("inst")));
    const std::string after = waitForTask(api.get(configPath))["config_text"].get<std::string>();
    QVERIFY(after.find("[Interface]") != std::string::npos);
    QVERIFY(after != before);
}

void TestDevServiceEndpoints::connectionFailures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown phone")
        << QStringLiteral("/mirava/client?phone=%2B70000000000&device_type=laptop_test")
        << QStringLiteral("Клиент с таким номером не найден");
    QTest::newRow("revoked configuration")
        << QStringLiteral("/mirava/config/103?phone=%2B79990000001")
        << QStringLiteral("Конфигурация недоступна: revoked");
    // Another client's configuration is reported as not found, while the revoked one above is
    // named as unavailable together with its status.
    QTest::newRow("configuration of another client")
        << QStringLiteral("/mirava/config/201?phone=%2B79990000001")
        << QStringLiteral("Конфигурация не найдена");
}

void TestDevServiceEndpoints::connectionFailures() {
    QFETCH(QString, path);
    QFETCH(QString, message);
    try {
        waitForTask(NetvaneApi(m_service->serviceConfig()).get(path));
        QFAIL("the request was answered");
    } catch (const NetvaneApiException& error) {
        QCOMPARE(error.message(), message);
    }
}

// No window system is needed: QImage decodes without a GUI application.
QTEST_GUILESS_MAIN(TestDevServiceEndpoints)
#include "tst_dev_service_endpoints.moc"
