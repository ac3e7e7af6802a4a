#pragma once
// The employee search without widgets: the ten filters and the record fields they are
// matched against, the match count of a card, its list line and the two scans of the cards.
#include "storage/DataStore.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace solvanta::search {

struct Filter {
    const char* control; // the filter field, e.g. txtDipendente
    const char* caption;
    int recordField;  // emp::Dipendente ...
    const char* halo; // effCampo01 ... (not in focus order)
};

inline constexpr int kFilterCount = 10;

// The filters in focus order; the left column holds the odd ones, the right the even.
const std::array<Filter, kFilterCount>& filters();

// k: how many filter texts are not blank.
int givenFilters(const QStringList& texts);
// m: how many filter texts, untrimmed and with A-Z folded to a-z, occur in their record
// field (folded the same way). An empty text never occurs.
int matchingFilters(const TSchedaDipendente& record, const QStringList& texts);

// Name 26, "  Cel. " mobile 14, "  Qual. " grade 24, "  Rep. " department 24, "  Disp. "
// availability in full: fixed columns for a fixed-pitch font.
QString listLine(const TSchedaDipendente& record);

// Reads the store's cards in one pass, matching the filters against the records' bytes, and
// returns the lines of the cards with m >= k, sorted. Throws ArchiveError.
QStringList findCards(const DataStore& store, const QStringList& texts);

// The last card in archive order whose list line equals line (both trimmed), as stored.
// Throws ArchiveError.
std::optional<StoredCard> lastCardWithLine(const DataStore& store, const QString& line);

// "Il presente riepilogo contiene <n> schede".
QString countText(int lines);
// The printed list's title.
QString reportTitle();

} // namespace solvanta::search
