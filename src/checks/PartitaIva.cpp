/*
 * Checks a partita IVA's last digit against the one computed from the first ten, and looks up the
 * office named by its eighth to tenth characters. partitaIvaCheckDigit does the arithmetic and
 * checkPartitaIva adds the length test. vatOfficeName and partitaIvaOffice search kOffices, a
 * fixed table read in order.
 */
#include "checks/PartitaIva.h"

#include "storage/Text.h"

#include <array>

namespace solvanta::checks {
namespace {

bool isDigit09(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

struct Office {
    int code;
    // A null-terminated UTF-16 literal, so QString::fromUtf16 without a size reads up to the
    // terminator.
    const char16_t* name;
};

// Codes 103 to 119 have no entry; 120 and 121 repeat the names of 101 and 102.
constexpr std::array<Office, 104> kOffices = {{
    {1, u"Torino"},           {2, u"Vercelli"},          {3, u"Novara"},
    {4, u"Cuneo"},            {5, u"Asti"},              {6, u"Alessandria"},
    {7, u"Aosta"},            {8, u"Imperia"},           {9, u"Savona"},
    {10, u"Genova 1"},        {11, u"La Spezia"},        {12, u"Varese"},
    {13, u"Como"},            {14, u"Sondrio"},          {15, u"Milano 1"},
    {16, u"Bergamo"},         {17, u"Brescia 1"},        {18, u"Pavia"},
    {19, u"Cremona"},         {20, u"Mantova"},          {21, u"Bolzano"},
    {22, u"Trento"},          {23, u"Verona"},           {24, u"Vicenza"},
    {25, u"Belluno"},         {26, u"Treviso"},          {27, u"Venezia"},
    {28, u"Padova"},          {29, u"Rovigo"},           {30, u"Udine"},
    {31, u"Gorizia"},         {32, u"Trieste"},          {33, u"Piacenza"},
    {34, u"Parma"},           {35, u"Reggio Emilia"},    {36, u"Modena"},
    {37, u"Bologna 1"},       {38, u"Ferrara"},          {39, u"Ravenna"},
    {40, u"Forlì"},           {41, u"Pesaro"},           {42, u"Ancona"},
    {43, u"Macerata"},        {44, u"Ascoli Piceno"},    {45, u"Massa Carrara"},
    {46, u"Lucca"},           {47, u"Pistoia"},          {48, u"Firenze 1"},
    {49, u"Livorno"},         {50, u"Pisa"},             {51, u"Arezzo"},
    {52, u"Siena"},           {53, u"Grosseto"},         {54, u"Perugia"},
    {55, u"Terni"},           {56, u"Viterbo"},          {57, u"Rieti"},
    {58, u"Roma 1"},          {59, u"Latina"},           {60, u"Frosinone"},
    {61, u"Caserta"},         {62, u"Benevento"},        {63, u"Napoli 1"},
    {64, u"Avellino"},        {65, u"Salerno"},          {66, u"Aquila"},
    {67, u"Teramo"},          {68, u"Pescara"},          {69, u"Chieti"},
    {70, u"Campobasso"},      {71, u"Foggia"},           {72, u"Bari"},
    {73, u"Taranto"},         {74, u"Brindisi"},         {75, u"Lecce"},
    {76, u"Potenza"},         {77, u"Matera"},           {78, u"Cosenza"},
    {79, u"Catanzaro"},       {80, u"Reggio Calabria"},  {81, u"Trapani"},
    {82, u"Palermo"},         {83, u"Messina"},          {84, u"Agrigento"},
    {85, u"Caltanissetta"},   {86, u"Enna"},             {87, u"Catania"},
    {88, u"Ragusa"},          {89, u"Siracusa"},         {90, u"Sassari"},
    {91, u"Nuoro"},           {92, u"Cagliari"},         {93, u"Pordenone"},
    {94, u"Isernia"},         {95, u"Oristano"},         {96, u"Monza (Milano 2)"},
    {97, u"Prato (Firenze 2)"}, {98, u"Brescia 2"},      {99, u"Chiavari (Genova 2)"},
    {100, u"Roma 2"},         {101, u"Bologna 2"},       {102, u"Napoli 2"},
    {120, u"Bologna 2"},      {121, u"Napoli 2"},
}};

} // namespace

std::optional<int> partitaIvaCheckDigit(QStringView number)
{
    // Only the first ten characters are read, so a longer text still yields a digit.
    if (number.size() < kPartitaIvaLength - 1)
        return std::nullopt;
    int s = 0;
    for (int i = 0; i < kPartitaIvaLength - 1; ++i) {
        const QChar c = number.at(i);
        if (!isDigit09(c))
            return std::nullopt;
        const int d = c.unicode() - u'0';
        // For example, take 0123456789. The odd places add 0+2+4+6+8 = 20. The even places double
        // to 2, 6, 10, 14 and 18, whose digit sums 2, 6, 1, 5 and 9 add 23. That gives s = 43, so
        // the check digit is 10 - 3 = 7.
        if (i % 2 == 0) {
            s += d; // d1, d3, ... d9
        } else {
            const int twice = 2 * d; // d2, d4, ... d10: digit sum of the double
            s += twice / 10 + twice % 10;
        }
    }
    // A sum ending in 0 gives 0 rather than 10, so the result is a single digit from 0 to 9.
    return s % 10 == 0 ? 0 : 10 - s % 10;
}

Verdict checkPartitaIva(const QString& text)
{
    const QString number = upperAZ(text);
    if (number.size() != kPartitaIvaLength)
        return Verdict::WrongLength;
    const QChar last = number.at(kPartitaIvaLength - 1);
    const std::optional<int> expected = partitaIvaCheckDigit(number);
    // Invalid covers both a non-digit among the first ten characters, where no digit is expected,
    // and a last character that differs from the computed digit.
    return expected && isDigit09(last) && last.unicode() - u'0' == *expected ? Verdict::Valid
                                                                              : Verdict::Invalid;
}

QString vatOfficeName(QStringView code)
{
    // Only exactly three ASCII digits are accepted, and toInt reads leading zeros as decimal, so
    // "015" gives 15, which is Milano 1.
    if (code.size() != 3 || !isDigit09(code.at(0)) || !isDigit09(code.at(1)) || !isDigit09(code.at(2)))
        return {};
    const int value = code.toInt();
    // A linear search: 0, 103 to 119 and anything above 121 find no entry and give an empty
    // string.
    for (const Office& office : kOffices) {
        if (office.code == value)
            return QString::fromUtf16(office.name);
    }
    return {};
}

QString partitaIvaOffice(const QString& number)
{
    // Characters 8 to 10 (indices 7 to 9) are read, so 12345670151 gives "015", which is Milano 1.
    // Only the length is tested first; nothing else in the number is checked.
    if (number.size() < 10)
        return {};
    return vatOfficeName(QStringView(number).sliced(7, 3));
}

} // namespace solvanta::checks
