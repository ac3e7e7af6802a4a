#include "storage/Text.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace solvanta {

QString trimText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString upperAZ(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return out;
}

QString lowerAZ(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return out;
}

QString trimUpper(const QString& text)
{
    return upperAZ(trimText(text));
}

QString padCut(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}

namespace {

// The collation of the employee lists: Italian, case ignored (secondary strength), every
// character counts (punctuation and blanks are not skipped).
QCollator listCollator()
{
    QCollator collator{QLocale(QLocale::Italian, QLocale::Italy)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    return collator;
}

// Printable ASCII: each such character collates as one weight of its own (a letter and
// its capital share one), so lines made only of them collate as their weights compared
// one by one, the shorter line first on a common start. The weights are asked of the
// collator itself, once, so they follow the library the program runs with.
constexpr char16_t kFirstPlain = 0x20;
constexpr char16_t kLastPlain = 0x7E;

struct PlainWeights {
    std::array<quint8, kLastPlain + 1> weight{};
    // False when a collation library would skip one of these characters: then the weights
    // do not hold and every line is sorted by its sort key.
    bool usable = true;

    PlainWeights()
    {
        const QCollator collator = listCollator();
        std::vector<QString> chars;
        for (char16_t c = kFirstPlain; c <= kLastPlain; ++c)
            chars.emplace_back(QChar(c));
        std::stable_sort(chars.begin(), chars.end(),
                         [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        quint8 w = 1;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (i > 0 && collator.compare(chars[i - 1], chars[i]) != 0)
                ++w;
            weight[chars[i].at(0).unicode()] = w;
            usable = usable && collator.compare(chars[i], QString()) != 0;
        }
    }
};

const PlainWeights& plainWeights()
{
    static const PlainWeights weights;
    return weights;
}

// The first weights of a plain line packed into numbers (0 past its end): most
// comparisons end within them, without reaching for the lines themselves.
constexpr int kPrefixWords = 4;
using WeightPrefix = std::array<quint64, kPrefixWords>;
constexpr qsizetype kPrefixChars = kPrefixWords * 8;

// Whether the line is plain, and if so its weight prefix; one pass over the line.
bool plainPrefix(QStringView line, const PlainWeights& w, WeightPrefix& prefix)
{
    // No early exit: the loops run over whole vectors of characters.
    bool outside = false;
    std::array<quint8, kPrefixChars> weights{};
    const qsizetype head = std::min(line.size(), kPrefixChars);
    for (qsizetype i = 0; i < head; ++i) {
        const char16_t c = line[i].unicode();
        outside |= char16_t(c - kFirstPlain) > char16_t(kLastPlain - kFirstPlain);
        weights[std::size_t(i)] = w.weight[c & 0x7F];
    }
    for (qsizetype i = head; i < line.size(); ++i)
        outside |= char16_t(line[i].unicode() - kFirstPlain) > char16_t(kLastPlain - kFirstPlain);
    for (std::size_t i = 0; i < weights.size(); ++i)
        prefix[i / 8] = (prefix[i / 8] << 8) | weights[i];
    return !outside;
}

// Collation of two plain lines, then code-point order; their first characters up to
// from are known to weigh the same.
bool plainLess(QStringView a, QStringView b, const PlainWeights& w, qsizetype from = 0)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = from; i < n; ++i) {
        const quint8 wa = w.weight[a[i].unicode()];
        const quint8 wb = w.weight[b[i].unicode()];
        if (wa != wb)
            return wa < wb;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

// Collation, then code-point order: the one order of the lists.
void sortByKeys(QStringList& lines, const QCollator& collator)
{
    // One sort key per line: they are compared key against key, not re-collated.
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(lines.size());
    for (QString& line : lines)
        keyed.emplace_back(collator.sortKey(line), std::move(line));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int c = a.first.compare(b.first);
        return c != 0 ? c < 0 : a.second < b.second;
    });
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i] = std::move(keyed[std::size_t(i)].second);
}

} // namespace

void sortListLines(QStringList& lines)
{
    const PlainWeights& w = plainWeights();
    // Plain lines are sorted by their weights; the others (accents, symbols) by the
    // collator's sort keys; the few of the second kind are then merged in.
    struct Plain {
        WeightPrefix prefix;
        qsizetype index;
    };
    std::vector<Plain> plain;
    plain.reserve(lines.size());
    QStringList other;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        WeightPrefix prefix{};
        if (plainPrefix(lines.at(i), w, prefix))
            plain.push_back({prefix, i});
        else
            other.append(lines.at(i));
    }
    // Many other lines: one collation of them all costs less than placing each.
    if (!w.usable || other.size() * 16 > qsizetype(plain.size())) {
        sortByKeys(lines, listCollator());
        return;
    }
    std::sort(plain.begin(), plain.end(), [&](const Plain& a, const Plain& b) {
        for (std::size_t k = 0; k < a.prefix.size(); ++k) {
            if (a.prefix[k] != b.prefix[k])
                return a.prefix[k] < b.prefix[k];
        }
        return plainLess(lines.at(a.index), lines.at(b.index), w, kPrefixChars);
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const Plain& p : plain)
        sorted.append(std::move(lines[p.index]));

    if (!other.isEmpty()) {
        const QCollator collator = listCollator();
        sortByKeys(other, collator);
        const auto less = [&](const QString& a, const QString& b) {
            const int c = collator.compare(a, b);
            return c != 0 ? c < 0 : a < b;
        };
        // Each other line goes after the plain lines that sort before it, found by a
        // binary search from the previous one's place.
        QStringList merged;
        merged.reserve(lines.size());
        auto from = sorted.begin();
        for (QString& line : other) {
            const auto to = std::upper_bound(from, sorted.end(), line, less);
            for (auto it = from; it != to; ++it)
                merged.append(std::move(*it));
            merged.append(std::move(line));
            from = to;
        }
        for (auto it = from; it != sorted.end(); ++it)
            merged.append(std::move(*it));
        sorted = std::move(merged);
    }
    lines = std::move(sorted);
}

} // namespace solvanta
