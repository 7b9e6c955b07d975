// The career records kept in the settings: the profile, the day's selection
// and the pipeline, each read from the same text, written and read back.

#include "career/career_records.h"

#include "fuzz_check.h"
#include "net/json_text.h"

#include <QSet>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

using mirava::fuzz::check;

namespace {

// The "date" of a record, so that a record of any day can be read.
QString recordDate(const QString& text) {
    // Text that is not a JSON object gives an empty day, which is still passed on to the digest
    // parser.
    const std::optional<nlohmann::ordered_json> object = mirava::parseJsonObject(text);
    return object ? mirava::jsonTextMember(*object, "date") : QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    // The three records are tried independently, so text refused as one kind still reaches the
    // others.
    if (const auto profile = mirava::parseCareerProfileRecord(text)) {
        // The reread optional is compared with the filled one, so a failed reread counts as a
        // difference and needs no check of its own.
        check(mirava::parseCareerProfileRecord(mirava::careerProfileRecordText(*profile)) ==
                  profile,
              "a saved profile reads back unchanged");
    }

    const QString day = recordDate(text);
    if (const auto digest = mirava::parseDailyVacancyRecord(text, day)) {
        check(digest->date == day, "a digest is dated with the day asked for");
        // The first write may change details of a vacancy, such as its salary label, so only the
        // number of vacancies is compared with the digest first read. The stored form must then be
        // stable, and the next round trip is compared in full.
        const auto stored =
            mirava::parseDailyVacancyRecord(mirava::dailyVacancyRecordText(*digest), day);
        // has_value() comes first because the size test dereferences the optional; a failed check
        // aborts, so the later uses of stored are sound too.
        check(stored.has_value() && stored->vacancies.size() == digest->vacancies.size(),
              "a saved digest keeps its vacancies");
        check(mirava::parseDailyVacancyRecord(mirava::dailyVacancyRecordText(*stored), day) ==
                  stored,
              "a stored digest reads back unchanged");

        // Starting from an empty list, the ids come from this digest alone.
        const QStringList seen = mirava::seenVacancyIdsAfter({}, *digest);
        check(seen.size() <= mirava::maxSeenVacancyIds, "the seen list stays within its size");
        // A set drops repeats, so equal sizes prove there were none: a, b, a gives 2 against 3 and
        // fails.
        check(QSet<QString>(seen.cbegin(), seen.cend()).size() == seen.size(),
              "the seen list holds each id once");
    }

    if (const auto pipeline = mirava::parseVacancyPipelineRecord(text)) {
        const auto stored =
            mirava::parseVacancyPipelineRecord(mirava::vacancyPipelineRecordText(*pipeline));
        // Comparing the id lists covers number and order at once; other details of an entry may
        // still settle on this first write.
        check(stored.has_value() && stored->ids() == pipeline->ids(),
              "a saved pipeline keeps its entries in order");
        check(mirava::parseVacancyPipelineRecord(mirava::vacancyPipelineRecordText(*stored)) ==
                  stored,
              "a stored pipeline reads back unchanged");
    }
    return 0;
}
