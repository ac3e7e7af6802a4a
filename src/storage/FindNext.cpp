/*
 * Picks the list line to select for a search, wrapping past the end and remembering the needle
 * between calls.
 */
#include "storage/FindNext.h"

#include "storage/Text.h"

namespace solvanta {

int findNextLine(const QStringList& lines, int selected, const QString& searchText, QString& remembered)
{
    const int n = static_cast<int>(lines.size());
    if (n == 0)
        return -1;
    if (selected < 0 || selected >= n)
        selected = 0;
    const QString needle = lowerAZ(searchText);
    const bool newSearch = needle != remembered;
    remembered = needle;
    if (needle.isEmpty())
        return selected;

    // Take lines Rossi, Bianchi, Rossetti with "ross". A new search returns 0. Searching again
    // starts after 0 and finds 2. The next call wraps round and returns 0.
    const int start = newSearch ? 0 : selected;
    const auto matches = [&](int i) { return lowerAZ(lines.at(i)).contains(needle); };
    if (newSearch && matches(start))
        return start;
    for (int step = 1; step <= n; ++step) {
        const int i = (start + step) % n;
        if (matches(i))
            return i;
    }
    return selected;
}

} // namespace solvanta
