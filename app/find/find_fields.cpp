/*
 * Builds the search form's widgets as labelled rows of a form layout, gives the choice boxes their
 * texts in a given language, empties every field, and reads the fields into a criteria record.
 * Build must run first, because it sets every pointer that Translate, Clear and Read then use
 * without a null check. Read fills the record in form order and returns at the first field that
 * does not parse, with a message in the given language. An empty answer means every field read and
 * FindCriteriaError found nothing wrong with the whole record.
 */
#include "app/find/find_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/languages/program_texts.h"

namespace {

// Free-text edits (width 0) get a clear button and no width cap, while the bounds of ranges get a
// maximum width and no clear button.
QLineEdit* Edit(QWidget& parent, const char* name, int width = 0) {
    auto* edit = new QLineEdit(&parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setClearButtonEnabled(width == 0);
    if (width > 0) edit->setMaximumWidth(width);
    return edit;
}

// Two edits side by side: a range's bounds.
QWidget* Pair(QWidget& parent, QLineEdit* from, QLineEdit* to) {
    // Margins are zeroed so the pair takes no more room than a single edit in the form, and the
    // trailing stretch keeps both narrow edits to the left.
    auto* both = new QWidget(&parent);
    auto* row = new QHBoxLayout(both);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("–"), both));
    row->addWidget(to);
    row->addStretch();
    return both;
}

// Items start with empty texts that Translate fills, so the count given here must match the three
// texts it writes to each box.
QComboBox* Choice(QWidget& parent, const char* name, int items) {
    auto* combo = new QComboBox(&parent);
    combo->setObjectName(QString::fromLatin1(name));
    for (int k = 0; k < items; ++k) combo->addItem(QString());
    return combo;
}

// Each text's index is the combo index that Read casts to TPlayerColour or TPresence, so the order
// here must follow those enums.
constexpr const char* ColourTexts[] = {"con cualquier color", "con blancas", "con negras"};
constexpr const char* PresenceTexts[] = {"indiferente", "con", "sin"};

// A bound of a numeric range: empty is none (-1).
bool ReadBound(const QLineEdit* edit, int most, int& value) {
    // Value is written even when the text is not a valid bound. With most 3000, " 2500 " gives
    // 2500 and true, while "-5" and "abc" give false.
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        value = -1;
        return true;
    }
    bool number = false;
    value = text.toInt(&number);
    return number && value >= 0 && value <= most;
}

}  // namespace

// Widgets are stored in the member pointers as each row is made. The colour, exact-name and
// accents rows have no label.
void TFindFields::Build(QFormLayout& form, QWidget& parent) {
    form.addRow(QStringLiteral("Blancas"), White = Edit(parent, "edBuscarBlancas"));
    form.addRow(QStringLiteral("Negras"), Black = Edit(parent, "edBuscarNegras"));
    form.addRow(QStringLiteral("Jugador"), Player = Edit(parent, "edBuscarJugador"));
    form.addRow(QString(), PlayerColour = Choice(parent, "cbBuscarColor", 3));
    form.addRow(QStringLiteral("Evento"), Event = Edit(parent, "edBuscarEvento"));
    form.addRow(QStringLiteral("Lugar"), Site = Edit(parent, "edBuscarLugar"));
    form.addRow(QStringLiteral("Comentarista"), Annotator = Edit(parent, "edBuscarComentarista"));
    form.addRow(QStringLiteral("Ronda"), Round = Edit(parent, "edBuscarRonda"));
    form.addRow(QStringLiteral("Fecha"), Pair(parent, DateFrom = Edit(parent, "edBuscarFechaDesde", 90),
                                              DateTo = Edit(parent, "edBuscarFechaHasta", 90)));
    auto* results = new QWidget(&parent);
    auto* resultRow = new QHBoxLayout(results);
    resultRow->setContentsMargins(0, 0, 0, 0);
    // These texts follow the order of Results and of the result array in Read, and Results holds
    // four boxes, so k stays within this array.
    const char* resultTexts[] = {"1-0", "0-1", "½-½", "*"};
    for (std::size_t k = 0; k < Results.size(); ++k) resultRow->addWidget(Results[k] = new QCheckBox(QString::fromUtf8(resultTexts[k]), results));
    resultRow->addStretch();
    form.addRow(QStringLiteral("Resultado"), results);
    form.addRow(QStringLiteral("ECO"), Pair(parent, EcoFrom = Edit(parent, "edBuscarEcoDesde", 60),
                                            EcoTo = Edit(parent, "edBuscarEcoHasta", 60)));
    form.addRow(QStringLiteral("Elo Blancas"), Pair(parent, WhiteEloMin = Edit(parent, "edBuscarEloBlancasMin", 60),
                                                    WhiteEloMax = Edit(parent, "edBuscarEloBlancasMax", 60)));
    form.addRow(QStringLiteral("Elo Negras"), Pair(parent, BlackEloMin = Edit(parent, "edBuscarEloNegrasMin", 60),
                                                   BlackEloMax = Edit(parent, "edBuscarEloNegrasMax", 60)));
    form.addRow(QStringLiteral("Elo medio"), Pair(parent, AverageEloMin = Edit(parent, "edBuscarEloMedioMin", 60),
                                                  AverageEloMax = Edit(parent, "edBuscarEloMedioMax", 60)));
    form.addRow(QStringLiteral("Movimientos"), Pair(parent, MovesMin = Edit(parent, "edBuscarMovimientosMin", 60),
                                                    MovesMax = Edit(parent, "edBuscarMovimientosMax", 60)));
    form.addRow(QStringLiteral("Comentarios"), Comments = Choice(parent, "cbBuscarComentarios", 3));
    form.addRow(QStringLiteral("Variantes"), Variations = Choice(parent, "cbBuscarVariantes", 3));
    form.addRow(QString(), Exact = new QCheckBox(QStringLiteral("Nombre completo"), &parent));
    form.addRow(QString(), IgnoreAccents = new QCheckBox(QStringLiteral("Sin distinguir acentos"), &parent));
}

void TFindFields::Translate(const QString& language) {
    // The bound of 3 matches the three items each box was built with and the three entries of each
    // text array.
    for (int k = 0; k < 3; ++k) {
        PlayerColour->setItemText(k, ProgramText(ColourTexts[k], language));
        Comments->setItemText(k, ProgramText(PresenceTexts[k], language));
        Variations->setItemText(k, ProgramText(PresenceTexts[k], language));
    }
    const QString date = ProgramText("AAAA[.MM[.DD]]", language);
    DateFrom->setPlaceholderText(date);
    DateTo->setPlaceholderText(date);
    // The ECO placeholders stay the same in every language.
    EcoFrom->setPlaceholderText(QStringLiteral("A00"));
    EcoTo->setPlaceholderText(QStringLiteral("E99"));
}

// Returns every field to how Build left it: edits empty, ticks off, choices at their first item.
void TFindFields::Clear() {
    for (QLineEdit* edit : {White, Black, Player, Event, Site, Annotator, Round, DateFrom, DateTo, EcoFrom, EcoTo,
                            WhiteEloMin, WhiteEloMax, BlackEloMin, BlackEloMax, AverageEloMin, AverageEloMax, MovesMin,
                            MovesMax})
        edit->clear();
    for (QCheckBox* box : Results) box->setChecked(false);
    for (QComboBox* combo : {PlayerColour, Comments, Variations}) combo->setCurrentIndex(0);
    Exact->setChecked(false);
    IgnoreAccents->setChecked(false);
}

QString TFindFields::Read(TFindCriteria& c, const QString& language) const {
    const auto text = [](const QLineEdit* edit) { return edit->text().trimmed().toStdString(); };
    // The record is reset so nothing from an earlier read survives. When a later field fails, the
    // record is left partly filled.
    c = TFindCriteria();
    c.White = text(White);
    c.Black = text(Black);
    c.Player = text(Player);
    c.PlayerColour = TPlayerColour(PlayerColour->currentIndex());
    c.Event = text(Event);
    c.Site = text(Site);
    c.Annotator = text(Annotator);
    c.Round = text(Round);
    c.Exact = Exact->isChecked();
    c.IgnoreAccents = IgnoreAccents->isChecked();
    for (QLineEdit* edit : {DateFrom, DateTo}) {
        TFindDate& date = edit == DateFrom ? c.DateFrom : c.DateTo;
        // An empty field leaves the default date. A non-empty answer from ParseFindDate means
        // failure, and the message quotes the untrimmed field text.
        if (!text(edit).empty() && !ParseFindDate(text(edit), date).empty())
            return ProgramText("La fecha «%1» no es válida: se escribe AAAA, AAAA.MM o AAAA.MM.DD", language).arg(edit->text());
    }
    const TFindResult results[] = {TFindResult::WhiteWins, TFindResult::BlackWins, TFindResult::Draw, TFindResult::Unknown};
    for (std::size_t k = 0; k < Results.size(); ++k)
        if (Results[k]->isChecked()) c.Results |= ResultBit(results[k]);
    for (QLineEdit* edit : {EcoFrom, EcoTo}) {
        if (text(edit).empty()) continue;
        const int eco = EcoNumber(text(edit));
        // The text must be exactly three characters and give a non-negative number from EcoNumber.
        if (eco < 0 || text(edit).size() != 3)
            return ProgramText("El código ECO «%1» no es válido: va de A00 a E99", language).arg(edit->text());
        (edit == EcoFrom ? c.EcoFrom : c.EcoTo) = eco;
    }
    // An open end of the ECO range is closed. Only "B20" in From sets To to 499, and only To set
    // makes From 0.
    if (c.EcoFrom < 0 && c.EcoTo >= 0) c.EcoFrom = 0;
    if (c.EcoTo < 0 && c.EcoFrom >= 0) c.EcoTo = 499;
    // Each row ties a pair of edits to the range of the record it fills and its upper limit, so
    // one loop reads all four ranges.
    const struct {
        const QLineEdit *min, *max;
        TFindRange& range;
        int most;
    } ranges[] = {{WhiteEloMin, WhiteEloMax, c.WhiteElo, FindEloLimit}, {BlackEloMin, BlackEloMax, c.BlackElo, FindEloLimit},
                  {AverageEloMin, AverageEloMax, c.AverageElo, FindEloLimit}, {MovesMin, MovesMax, c.Moves, FindMovesLimit}};
    // Bounds are read min before max, and ranges in form order. The first bound that fails stops
    // reading, and its message gives the field text and the limit.
    for (const auto& range : ranges)
        for (const QLineEdit* edit : {range.min, range.max})
            if (!ReadBound(edit, range.most, edit == range.min ? range.range.min : range.range.max))
                return ProgramText("«%1» no es válido: se espera un número entero de 0 a %2", language)
                    .arg(edit->text())
                    .arg(range.most);
    c.Comments = TPresence(Comments->currentIndex());
    c.Variations = TPresence(Variations->currentIndex());
    // Checks across fields, such as a range whose start comes after its end, are left to
    // FindCriteriaError. Only a general message is shown, not its own text.
    if (!FindCriteriaError(c).empty())
        return ProgramText("Un intervalo termina antes de empezar (fechas, ECO, Elo o movimientos)", language);
    return {};
}
