/*
 * Runs the employee search over the stored cards, matching against the raw bytes of each record
 * field. Filter texts become needles: lowered a-z, encoded to the code page, and tied to the
 * record field of their filter in the filters() table. A card is found when the number of its
 * matching needles reaches the number of non-blank filters. Found cards are rendered as
 * fixed-column list lines and sorted, and a line chosen later is mapped back to its card by a
 * second scan.
 */
#include "registry/EmployeeSearch.h"

#include "storage/Cp1252.h"
#include "storage/Text.h"

#include <algorithm>
#include <vector>

namespace solvanta::search {

const std::array<Filter, kFilterCount>& filters()
{
    static const std::array<Filter, kFilterCount> table{{
        {"txtDipendente", "Cognome e nome:", emp::Dipendente, "effCampo01"},
        {"txtDataNasc", "Data di nascita (gg/mm/aaaa):", emp::DataNasc, "effCampo02"},
        {"txtCittadinanza", "Cittadinanza:", emp::Cittadinanza, "effCampo09"},
        {"txtLuogoNasc", "Luogo di nascita:", emp::LuogoNasc, "effCampo10"},
        {"txtCodFisc", "Codice fiscale:", emp::CodFisc, "effCampo05"},
        {"txtDisponibilita", "Disponibilità:", emp::Disponibilita, "effCampo06"},
        {"txtQualifica", "Qualifica:", emp::Qualifica, "effCampo07"},
        {"txtReparto", "Reparto:", emp::Reparto, "effCampo08"},
        {"txtMansioni", "Mansioni:", emp::Mansioni, "effCampo03"},
        {"txtNote", "Note:", emp::Note, "effCampo04"},
    }};
    return table;
}

int givenFilters(const QStringList& texts)
{
    int k = 0;
    for (const QString& t : texts)
        if (!trimText(t).isEmpty())
            ++k;
    return k;
}

namespace {

// A filter text as it is looked for in a record's bytes: folded a-z, in the code page.
// A text with a character outside the code page occurs in no record.
struct Needle {
    int field = 0;
    QByteArray bytes;
    bool possible = true;
};

char foldAZ(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only the first kFilterCount texts are used. Empty texts give no needle, but texts of spaces do
// and are searched untrimmed. Decoding the encoded bytes and comparing them with the text marks a
// needle as impossible when encoding lost a character, so that needle can never match.
std::vector<Needle> needles(const QStringList& texts)
{
    std::vector<Needle> out;
    const int n = std::min<int>(kFilterCount, int(texts.size()));
    for (int i = 0; i < n; ++i) {
        const QString& text = texts.at(i);
        if (text.isEmpty())
            continue;
        Needle needle{filters()[std::size_t(i)].recordField, cp1252::encode(lowerAZ(text)), true};
        needle.possible = cp1252::decode(needle.bytes) == lowerAZ(text);
        out.push_back(std::move(needle));
    }
    return out;
}

// A plain sliding search: at each start the already-lowered needle is compared with the haystack,
// folded byte by byte. Only ASCII A-Z is folded, so accented capitals must match exactly.
bool containsFolded(QByteArrayView haystack, const QByteArray& needle)
{
    const qsizetype n = needle.size();
    for (qsizetype at = 0; at + n <= haystack.size(); ++at) {
        qsizetype i = 0;
        while (i < n && foldAZ(haystack[at + i]) == needle[i])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

int matching(const TSchedaDipendente& record, const std::vector<Needle>& needles)
{
    int m = 0;
    for (const Needle& needle : needles)
        m += needle.possible && containsFolded(record.rawText(needle.field), needle.bytes);
    return m;
}

} // namespace

int matchingFilters(const TSchedaDipendente& record, const QStringList& texts)
{
    return matching(record, needles(texts));
}

QString listLine(const TSchedaDipendente& record)
{
    static constexpr ListColumn kColumns[] = {
        {u"", emp::Dipendente, 26},
        {u"  Cel. ", emp::Cel, 14},
        {u"  Qual. ", emp::Qualifica, 24},
        {u"  Rep. ", emp::Reparto, 24},
        {u"  Disp. ", emp::Disponibilita, -1},
    };
    return columnLine(record, kColumns);
}

QStringList findCards(const DataStore& store, const QStringList& texts)
{
    // With 'ross' in the name filter and 'magazz' in the Reparto filter, k is 2 and a card is
    // listed only when both occur. With no filter given, k is 0 and every card is listed.
    const int k = givenFilters(texts);
    const std::vector<Needle> wanted = needles(texts);
    QStringList lines;
    // The needles are built once, before the scan, and not once per card.
    store.scanCards([&](const TSchedaDipendente& record, qint64) {
        if (matching(record, wanted) >= k)
            lines.append(listLine(record));
    });
    // The same order as the planner's employee list.
    sortListLines(lines);
    return lines;
}

std::optional<StoredCard> lastCardWithLine(const DataStore& store, const QString& line)
{
    const QString wanted = trimText(line);
    // 0 stands for 'not found', the value a position label has for a card outside the archive.
    qint64 found = 0;
    store.scanCards([&](const TSchedaDipendente& record, qint64 position) {
        // Identical lines are possible (a duplicated card): the last one wins.
        if (trimText(listLine(record)) == wanted)
            found = position;
    });
    if (found == 0)
        return std::nullopt;
    // The winning card is read again by its position once the scan is over.
    return store.card(found);
}

QString countText(int lines)
{
    return QStringLiteral("Il presente riepilogo contiene %1 schede").arg(lines);
}

QString reportTitle()
{
    return QStringLiteral("Riepilogo schede dipendenti in archivio");
}

} // namespace solvanta::search
