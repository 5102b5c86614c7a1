/*
 * Turns criteria rows edited in a modal dialog into a bound SQL condition for an open list query.
 * Filtro drives the run: it fills the field list, keeps the query's parameter values, shows the
 * window, cuts the old condition out of the text, has montaCondicao build the new one and tries it
 * on QryTeste before the list is touched. The rows live in criterio_, whose hooks make the grid's
 * value columns editable or read-only to suit the operator. Values travel as parameters rather
 * than inside the text.
 */
#include "C_FiltroGlobal2.h"

#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

#include "PesquisaSql.h"
#include "U_Datamodule_Library.h"
#include "U_ORVEN.h"
#include "db/Errors.h"
#include "grid/Grid.h"
#include "i18n/Translator.h"
#include "ui/Focus.h"
#include "ui/Messages.h"
#include "ui/ToolBar.h"

namespace FiltroValores {

// The pattern checks the shape and QDate the calendar: "5/3/2024" gives 5 March 2024, while
// "31/2/2024" passes the pattern and comes out as an invalid QDate.
QDate data(const QString& text)
{
    static const QRegularExpression grammar(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = grammar.match(text);
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

// Works on the text without converting it to floating point, so no digit is rounded. A plus sign
// and a bare trailing point are stripped: "+3." gives "3", while "-2.5" and ".5" come back
// unchanged.
QString numero(const QString& text)
{
    static const QRegularExpression grammar(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!grammar.match(text).hasMatch())
        return {};
    QString exact = text;
    if (exact.startsWith(QLatin1Char('+')))
        exact.remove(0, 1);
    if (exact.endsWith(QLatin1Char('.')))
        exact.chop(1);
    return exact;
}

} // namespace FiltroValores

namespace {

const QString Nulo = QStringLiteral("NULO");
const QString Entre = QStringLiteral("ENTRE");
const QString Dentro = QStringLiteral("DENTRO");

/// The operators as the list shows them (sorted) and the SQL each one writes.
const QList<std::pair<QString, QString>>& operadores()
{
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("CONTENDO"), QStringLiteral("LIKE")},
        {Dentro, QStringLiteral("IN")},
        {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
        {Entre, QStringLiteral("BETWEEN")},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE")},
        {QStringLiteral("IGUAL"), QStringLiteral("=")},
        {QStringLiteral("INICIADO"), QStringLiteral("LIKE")},
        {QStringLiteral("MAIOR"), QStringLiteral(">")},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
        {QStringLiteral("MENOR"), QStringLiteral("<")},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")},
        {Nulo, QStringLiteral("IS NULL")},
    };
    return list;
}

/// The LIKE pattern of a pattern operator around the trimmed value; the value itself for the others.
QString padrao(const QString& operador, const QString& valor)
{
    // For the value AB the three patterns are AB%, %AB and %AB%.
    if (operador == QLatin1String("INICIADO"))
        return valor + QLatin1Char('%');
    if (operador == QLatin1String("FINALIZADO"))
        return QLatin1Char('%') + valor;
    if (operador == QLatin1String("CONTENDO"))
        return QLatin1Char('%') + valor + QLatin1Char('%');
    return valor;
}

/// The items of a "DENTRO" value: split at the commas, trimmed, one pair of enclosing quotes dropped.
QStringList itens(const QString& valor)
{
    QStringList result;
    // Splitting an empty text would give one empty item. Returning early keeps the list empty,
    // which montaCondicao counts as an invalid row.
    if (valor.isEmpty())
        return result;
    for (QString item : valor.split(QLatin1Char(','))) {
        item = item.trimmed();
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one. The value 'A', B gives the items A and B.
        if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\'')))
            item = item.mid(1, item.size() - 2);
        result << item;
    }
    return result;
}

qsizetype lastLineWith(const QStringList& lines, const QString& marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(marker))
            return i;
    return -1;
}

/// Cuts the copied lines: the ORDER BY part (from its last marker line, unless that is the first line)
/// is returned and removed, then the WHERE part (likewise) is dropped.
QStringList cortaLinhas(QStringList& linhas)
{
    QStringList ordem;
    if (const qsizetype orderBy = lastLineWith(linhas, PesquisaSql::OrderByMarker); orderBy > 0) {
        ordem = linhas.mid(orderBy);
        linhas.resize(orderBy);
    }
    if (const qsizetype where = lastLineWith(linhas, PesquisaSql::WhereMarker); where > 0)
        linhas.resize(where);
    return ordem;
}

QList<TF_FiltroGlobal2::Parametro> valoresDe(const db::Query& query)
{
    QList<TF_FiltroGlobal2::Parametro> result;
    for (const db::Param* param : query.params())
        result.append({param->name(), param->dataType(), param->value()});
    return result;
}

/// Gives the query's parameters the kept values of the same name, then the filter's.
void atribui(db::Query& query, const QList<TF_FiltroGlobal2::Parametro>& mantidos,
             const QList<TF_FiltroGlobal2::Parametro>& filtro)
{
    query.prepare();
    // A kept parameter may have gone with the old WHERE part, so a name that is not found is
    // skipped.
    for (const auto& p : mantidos)
        if (db::Param* param = query.findParam(p.nome))
            param->set(p.tipo, p.valor);
    // The filter's values must come last. When a list is filtered again, its kept values can still
    // include FILTRO1 of the earlier condition; if that was 5 and the new one is 7, this loop
    // replaces the 5.
    for (const auto& p : filtro)
        query.paramByName(p.nome).set(p.tipo, p.valor);
}

/// A prefix for the filter's parameters that no parameter of `linhas` starts with.
QString prefixoLivre(db::Query& teste, const QStringList& linhas)
{
    teste.close();
    teste.setSql(linhas);
    teste.prepare();
    QString prefixo = QStringLiteral("FILTRO");
    const auto usado = [&] {
        for (const db::Param* param : teste.params())
            if (param->name().startsWith(prefixo, Qt::CaseInsensitive))
                return true;
        return false;
    };
    // Each round lengthens the prefix, so the loop ends at the latest when it is longer than the
    // longest parameter name. A list with a FILTRO1 of its own gets the prefix FILTRO_, and the
    // filter's parameters become FILTRO_1, FILTRO_2 and so on.
    while (usado())
        prefixo += QLatin1Char('_');
    return prefixo;
}

void fillList(grid::MemDataSet& list, const QStringList& items)
{
    list.close();
    list.clearRecords();
    for (const QString& item : items)
        list.addRecord({item});
    list.open();
}

} // namespace

// Order matters here: the lookup lists get their field before they are filled, the columns exist
// before the hooks that look them up by name, and criterio_ is opened last so that its afterOpen
// hook is already in place.
TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner)
    : ui::Form(owner)
{
    setupUi(this);
    ToolBar1->layout()->setAlignment(Qt::AlignLeft);
    ui::addToolButtons(ToolBar1, toolButtonSize,
                       {
                           {B_OK, "B_OK", "&OK", "", QStyle::SP_DialogOkButton},
                           {B_Cancela, "B_Cancela", "&Cancela", "", QStyle::SP_DialogCancelButton},
                       });
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setSizeable(false);

    criterio_.setObjectName(QStringLiteral("Q_Criterio"));
    criterio_.addFieldDef(QStringLiteral("CONECTOR"), db::DataType::String, 2);
    criterio_.addFieldDef(QStringLiteral("CAMPO"), db::DataType::String, 30);
    criterio_.addFieldDef(QStringLiteral("OPERADOR"), db::DataType::String, 15);
    criterio_.addFieldDef(QStringLiteral("VALOR1"), db::DataType::String, 40);
    criterio_.addFieldDef(QStringLiteral("VALOR2"), db::DataType::String, 40);
    DS_Criterio.setDataSet(&criterio_);
    for (grid::MemDataSet* list : {&Conectores, &Campos, &Operadores})
        list->addFieldDef(QStringLiteral("ITEM"), db::DataType::String);
    fillList(Conectores, {QStringLiteral("E"), QStringLiteral("OU")});
    QStringList nomes;
    for (const auto& [operador, sql] : operadores())
        nomes << operador;
    fillList(Operadores, nomes);
    QryTeste.setObjectName(QStringLiteral("QryTeste"));
    useDataBase(QryTeste);
    addTexts();

    DBCtrlGrid1->setDataSource(&DS_Criterio);
    DBCtrlGrid1->setEnterMovesToNextCell(true);
    // DBEdit1Click and DBEdit2Click search for the column names given here, so the two places must
    // agree.
    const auto coluna = [this](const char* name, const char* field, const char* caption, int width) {
        grid::Column& column = DBCtrlGrid1->addColumn(QString::fromLatin1(field), QString::fromUtf8(caption));
        column.setName(QString::fromLatin1(name));
        column.setWidth(width);
        return &column;
    };
    const QString item = QStringLiteral("ITEM");
    coluna("DBComboBox3", "CONECTOR", "", 50)->setLookup(&Conectores, item, item);
    coluna("DBComboBox1", "CAMPO", "Campo", 170)->setLookup(&Campos, item, item);
    coluna("DBComboBox2", "OPERADOR", "Operador", 110)->setLookup(&Operadores, item, item);
    coluna("DBEdit1", "VALOR1", "Valor", 130);
    coluna("DBEdit2", "VALOR2", "", 130);
    DBCtrlGrid1->refreshColumns();

    criterio_.afterInsert = [this](db::DataSet& DataSet) { Q_CriterioAfterInsert(DataSet); };
    criterio_.afterOpen = [this](db::DataSet& DataSet) {
        DataSet.fieldByName(QStringLiteral("OPERADOR")).onChange = [this](db::Field&) {
            DBComboBox2Change();
        };
    };
    // The read-only state belongs to a whole column but the operator to a single row, so the state
    // is worked out again when the current row changes.
    criterio_.afterScroll = [this](db::DataSet&) {
        DBEdit1Click();
        DBEdit2Click();
    };
    ui::connect(DBCtrlGrid1, &grid::Grid::focusedColumnChanged, this, &TF_FiltroGlobal2::DBEdit1Click);
    ui::connect(DBCtrlGrid1, &grid::Grid::focusedColumnChanged, this, &TF_FiltroGlobal2::DBEdit2Click);
    ui::connect(B_OK, &QToolButton::clicked, this, &TF_FiltroGlobal2::B_OK1Click);
    ui::connect(B_Cancela, &QToolButton::clicked, this, &TF_FiltroGlobal2::B_Cancela1Click);
    ui::connect(DBNavigator1Insert, &QToolButton::clicked, this, &TF_FiltroGlobal2::DBNavigator1InsertClick);
    ui::connect(DBNavigator1Delete, &QToolButton::clicked, this, &TF_FiltroGlobal2::DBNavigator1DeleteClick);
    criterio_.open();
}

void TF_FiltroGlobal2::addTexts()
{
    siLang_F_FiltroGlobal2 = new i18n::Translator(*DataModule_Library->siLangDispatcher_Main, this);
    siLang_F_FiltroGlobal2->setObjectName(QStringLiteral("siLang_F_FiltroGlobal2"));
    i18n::Translator& t = *siLang_F_FiltroGlobal2;
    t.addString(QStringLiteral("SemCampos"), {"Não há campos para filtrar: a lista não foi aberta.",
                                              "No hay campos para filtrar: la lista no fue abierta.",
                                              "There are no fields to filter by: the list was not opened."});
    t.addString(QStringLiteral("SemCampo"),
                {"Critério de seleção %1: escolha o campo.", "Criterio de selección %1: elija el campo.",
                 "Selection criterion %1: choose the field."});
    t.addString(QStringLiteral("CampoInexistente"),
                {"Critério de seleção %1: a lista não tem o campo \"%2\".",
                 "Criterio de selección %1: la lista no tiene el campo \"%2\".",
                 "Selection criterion %1: the list has no field \"%2\"."});
}

// Without a row the result is empty, which is neither NULO nor ENTRE: the first value column is
// then writable and the second read-only.
QString TF_FiltroGlobal2::operadorAtual() const
{
    return criterio_.active() && !criterio_.isEmpty()
               ? criterio_.fieldByName(QStringLiteral("OPERADOR")).asString().trimmed()
               : QString();
}

// A new row starts with connector E, operator IGUAL and the first field of the list. CAMPO is
// filled only when null, so a field already present is kept.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::DataSet& DataSet)
{
    DataSet.fieldByName(QStringLiteral("CONECTOR")).setValue(QStringLiteral("E"));
    DataSet.fieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("IGUAL"));
    db::Field& campo = DataSet.fieldByName(QStringLiteral("CAMPO"));
    if (campo.isNull())
        campo.setValue(CampoDefault);
}

void TF_FiltroGlobal2::DBEdit1Click()
{
    DBCtrlGrid1->columnByName(QStringLiteral("DBEdit1"))->setReadOnly(operadorAtual() == Nulo);
}

void TF_FiltroGlobal2::DBEdit2Click()
{
    DBCtrlGrid1->columnByName(QStringLiteral("DBEdit2"))->setReadOnly(operadorAtual() != Entre);
}

// Drops the values the new operator does not use, then sets the columns to match. Going from ENTRE
// 10 and 20 to IGUAL keeps the 10 and empties the second value.
void TF_FiltroGlobal2::DBComboBox2Change()
{
    const QString operador = operadorAtual();
    if (operador == Nulo)
        criterio_.fieldByName(QStringLiteral("VALOR1")).clear();
    if (operador != Entre)
        criterio_.fieldByName(QStringLiteral("VALOR2")).clear();
    DBEdit1Click();
    DBEdit2Click();
}

// The edited cell has to give up its value first, then the row's pending edit is ended, and only
// then does the dialog close. An exception in either step leaves the window open, since the modal
// result is not set.
void TF_FiltroGlobal2::B_OK1Click()
{
    ui::takeFocusAway(this);
    criterio_.checkBrowseMode();
    setModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click()
{
    setModalResult(ui::mrCancel);
}

void TF_FiltroGlobal2::DBNavigator1InsertClick()
{
    DBCtrlGrid1->leaveRow();
    criterio_.insert();
}

void TF_FiltroGlobal2::DBNavigator1DeleteClick()
{
    if (criterio_.isEmpty())
        return;
    DBCtrlGrid1->storeCell();
    criterio_.remove();
}

bool TF_FiltroGlobal2::preencheCampos(const db::DataSet& MTable)
{
    QStringList nomes;
    for (const db::Field* field : MTable.fields())
        nomes << field->name();
    fillList(Campos, nomes);
    CampoDefault = nomes.value(0);
    return !nomes.isEmpty();
}

const db::Field& TF_FiltroGlobal2::campoEscolhido(const db::Query& MTable, int numero) const
{
    const QString nome = criterio_.fieldByName(QStringLiteral("CAMPO")).asString().trimmed();
    const i18n::Translator& t = *siLang_F_FiltroGlobal2;
    if (nome.isEmpty())
        throw db::DatabaseError(t.string(QStringLiteral("SemCampo")).arg(numero));
    const db::Field* campo = MTable.findField(nome);
    if (!campo)
        throw db::DatabaseError(
            t.string(QStringLiteral("CampoInexistente")).arg(QString::number(numero), nome));
    return *campo;
}

// Walks the criteria in row order and writes one line of SQL per row, collecting the parameters
// alongside. Bad input is treated in two ways: an unusable number, operator or connector, or an
// empty item list, only clears valido and the walk goes on, while a missing field or a bad date
// ends the run at once. Without rows the condition is valid and has no lines.
TF_FiltroGlobal2::Condicao TF_FiltroGlobal2::montaCondicao(const db::Query& MTable, const QString& prefixo)
{
    Condicao condicao;
    const auto parametro = [&](db::ParamType tipo, const QVariant& valor) {
        // Numbered from the count so far, so the prefix FILTRO starts with FILTRO1. The SQL gets
        // the name with a colon, the parameter list the bare name.
        const QString nome = prefixo + QString::number(condicao.parametros.size() + 1);
        condicao.parametros.append({nome, tipo, valor});
        return QLatin1Char(':') + nome;
    };
    // One bound value of the field's kind; what is no value of that kind fails the test.
    const auto valor = [&](const db::Field& campo, const QString& texto) {
        switch (campo.dataType()) {
        case db::DataType::String:
            return parametro(db::ParamType::Untyped, texto.isEmpty() ? QVariant() : QVariant(texto));
        case db::DataType::Date:
        case db::DataType::DateTime: {
            const QDate dia = FiltroValores::data(texto);
            if (!dia.isValid()) {
                ui::messageDlg(QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA"),
                               ui::MsgDlgType::Error, ui::MsgButtons::Ok);
                db::abort();
            }
            return parametro(db::ParamType::DateTime, QDateTime(dia, QTime(0, 0)));
        }
        default: {
            const QString numero = FiltroValores::numero(texto);
            // A bad number is still bound, as NULL, which keeps the names in the text and the
            // parameter list in step. Once false, valido stays false whatever later values hold.
            condicao.valido = condicao.valido && !numero.isEmpty();
            return parametro(db::ParamType::Numeric, numero.isEmpty() ? QVariant() : QVariant(numero));
        }
        }
    };

    bool primeira = true;
    int numero = 0;
    for (criterio_.first(); !criterio_.eof(); criterio_.next()) {
        const db::Field& campo = campoEscolhido(MTable, ++numero);
        const QString conector = criterio_.fieldByName(QStringLiteral("CONECTOR")).asString().trimmed();
        const QString operador = criterio_.fieldByName(QStringLiteral("OPERADOR")).asString().trimmed();
        const QString valor1 = criterio_.fieldByName(QStringLiteral("VALOR1")).asString().trimmed();
        const QString valor2 = criterio_.fieldByName(QStringLiteral("VALOR2")).asString().trimmed();

        QString sqlConector;
        // The first row's connector is ignored, as no condition stands before it. From the second
        // row on, anything but E or OU, an empty connector included, makes the condition invalid.
        if (!primeira && conector == QLatin1String("E"))
            sqlConector = QStringLiteral("AND");
        else if (!primeira && conector == QLatin1String("OU"))
            sqlConector = QStringLiteral("OR");
        else if (!primeira)
            condicao.valido = false;

        QString sqlOperador;
        for (const auto& [nome, sql] : operadores())
            if (nome == operador)
                sqlOperador = sql;
        QString expressao;
        if (sqlOperador.isEmpty()) {
            condicao.valido = false;
        } else if (operador == Entre) {
            // One statement each: the parameters are numbered in the order they are made.
            expressao = valor(campo, valor1);
            expressao += QStringLiteral(" AND ") + valor(campo, valor2);
        } else if (operador == Dentro) {
            QStringList lista;
            // Each item gets a parameter of its own: in a first row, the value 3, 7 becomes
            // (:FILTRO1, :FILTRO2).
            for (const QString& item : itens(valor1))
                lista << valor(campo, item);
            condicao.valido = condicao.valido && !lista.isEmpty();
            expressao = QLatin1Char('(') + lista.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else if (sqlOperador == QLatin1String("LIKE")) {
            // The pattern passes the same check as a plain value. In a text field INICIADO with AB
            // binds AB%. In a numeric field the % makes it no number, so valido is cleared, and a
            // date field rejects it as no date.
            expressao = valor(campo, padrao(operador, valor1)) + QStringLiteral(" ESCAPE ''");
        } else if (operador != Nulo) {
            expressao = valor(campo, valor1);
        }

        // The marker line lets cortaLinhas find and remove this condition at the next run.
        if (primeira)
            condicao.linhas << PesquisaSql::WhereMarker << QStringLiteral("WHERE ");
        // A first row ENTRE 1 and 9, followed by a row OU with IGUAL 5, gives one line ending in
        // BETWEEN :FILTRO1 AND :FILTRO2 and one that starts with OR and ends in = :FILTRO3.
        condicao.linhas << sqlConector + QStringLiteral("  ") + PesquisaSql::quoteName(campo.name()) +
                               QLatin1Char(' ') + sqlOperador + QLatin1Char(' ') + expressao;
        primeira = false;
    }
    return condicao;
}

bool TF_FiltroGlobal2::TestaCriterio(const QStringList& Linhas, const Condicao& Condicao)
{
    if (!Condicao.valido)
        return false;
    QryTeste.close();
    // With criteria the text already has a WHERE, so the added test continues it with AND; without
    // criteria it needs a WHERE of its own.
    QryTeste.setSql(Linhas + QStringList{Condicao.linhas.isEmpty() ? QStringLiteral("WHERE 1 = 0")
                                                                   : QStringLiteral("AND 1 = 0")});
    try {
        // Assigning stands inside the try as well, so an error while preparing the text counts as
        // a faulty criterion, just like one while opening.
        atribui(QryTeste, ParametersValues, Condicao.parametros);
        QryTeste.open();
    } catch (const db::ConnectionLost&) {
        throw; // not a fault of the criteria
    } catch (const std::exception&) {
        return false;
    }
    QryTeste.close();
    return true;
}

// The list query is changed only from its close call on. An earlier exit, by Cancel, message or
// exception, leaves its text alone and OK_ false.
void TF_FiltroGlobal2::Filtro(db::Query& MTable)
{
    OK_ = false;
    // A list never opened has no fields: an empty choice of fields would make criteria that name nothing.
    if (!preencheCampos(MTable)) {
        ui::messageDlg(siLang_F_FiltroGlobal2->string(QStringLiteral("SemCampos")), ui::MsgDlgType::Warning,
                       ui::MsgButtons::Ok);
        return;
    }
    ParametersValues = valoresDe(MTable);
    const auto forget = qScopeGuard([this] { ParametersValues.clear(); });
    QStringList linhas = MTable.sql();
    if (!criterio_.active())
        criterio_.open();
    criterio_.first();
    if (showModal() != ui::mrOk)
        return;

    const QStringList ordem = cortaLinhas(linhas);
    // Set before prefixoLivre, which already prepares the text on QryTeste. Both that step and the
    // trial must use the list's own database.
    QryTeste.setDatabase(MTable.database());
    const Condicao condicao = montaCondicao(MTable, prefixoLivre(QryTeste, linhas));
    linhas << condicao.linhas;
    if (!TestaCriterio(linhas, condicao)) {
        ui::messageDlg(QStringLiteral("Erro no Critério de Seleção!"), ui::MsgDlgType::Error,
                       ui::MsgButtons::Ok);
        return;
    }
    MTable.close();
    MTable.setSql(linhas + ordem);
    atribui(MTable, ParametersValues, condicao.parametros);
    MTable.open();
    // Reached only when the reopening raised nothing, so OK() does not report a filter that failed
    // to open.
    OK_ = true;
}
