#pragma once

#include <memory>

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>

#include "C_EntryGrid5.h"
#include "db/DataSource.h"
#include "db/Param.h"
#include "db/Query.h"
#include "grid/MemDataSet.h"
#include "ui/Form.h"
#include "ui_C_FiltroGlobal2.h"

class QToolButton;

namespace i18n {
class Translator;
}

/// The value grammars of the filter's value edits, by the kind of the chosen field.
namespace FiltroValores {

/// A date "d/m/yyyy": day and month of one or two digits, a four-digit year, a real calendar day.
/// Anything else (blanks inside, a time, a LIKE pattern) is no date: an invalid QDate.
QDate data(const QString& text);

/// A decimal number with a point as the decimal separator: an optional sign, digits and at most one
/// point with digits on at least one side ("10", "-2.5", ".5", "3."). No thousands separator, no
/// exponent, no comma. Returns the exact decimal text in the C locale, or an empty text when `text` is
/// no such number.
QString numero(const QString& text);

} // namespace FiltroValores

/// The criteria filter: rows of a connector ("E", "OU"), a field of the list, an operator and one or two
/// values become the list query's condition after its "/* Clausula WHERE */" marker line, keeping the
/// ordering after "/* Clausula ORDER BY */". The new text is test-opened first; only when that opens
/// does it replace the list's text and reopen the list.
///
/// Safety of the text: a row's field must be one of the list's fields and goes in quoted; every value
/// is bound as a parameter (FILTRO1, FILTRO2, ... in order of appearance, renamed when the list itself
/// uses such names). Text values are bound as text (an empty one as NULL), LIKE patterns with no escape
/// character (only % and _ are special); date fields take a date (FiltroValores::data) bound at
/// midnight; any other field a number (FiltroValores::numero) bound exactly.
///
/// The form: the criteria rows in DBCtrlGrid1 (connector, field, operator from fixed lists, then the two
/// values) and their navigator DBNavigator1, which inserts and deletes (a row goes without confirmation).
class TF_FiltroGlobal2 : public ui::Form, public FiltroCriterios, public Ui::TF_FiltroGlobal2 {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* owner = nullptr);

    static constexpr QSize toolButtonSize{67, 25};

    QToolButton* B_OK;
    QToolButton* B_Cancela;
    /// The messages the filter writes itself, in the session's language.
    i18n::Translator* siLang_F_FiltroGlobal2;
    db::DataSource DS_Criterio;
    db::Query QryTeste;

    /// The criteria rows, in memory only: CONECTOR (2), CAMPO (30), OPERADOR (15), VALOR1 (40),
    /// VALOR2 (40).
    db::DataSet& Q_Criterio() override { return criterio_; }

    /// Runs the window modally over the rows of Q_Criterio and applies the accepted criteria to
    /// `MTable` (see the class). Cancel leaves `MTable` alone. A list that has no fields (it was never
    /// opened) is not filtered: a message says so and the window does not open. A row without a field, or
    /// with one that `MTable` does not have, raises a db::DatabaseError naming the row and the field as
    /// chosen; a date that is no date shows "Data Inválida!" and stops silently; a criterion that does not
    /// open shows "Erro no Critério de Seleção!". In all of these `MTable` keeps its text and stays open.
    void Filtro(db::Query& MTable) override;
    /// True when the last run put a new condition in force.
    bool OK() const override { return OK_; }

    void Q_CriterioAfterInsert(db::DataSet& DataSet);
    /// The first value is closed to typing under "NULO".
    void DBEdit1Click();
    /// The second value is open to typing under "ENTRE" only.
    void DBEdit2Click();
    /// "NULO" empties both values; any operator but "ENTRE" empties the second.
    void DBComboBox2Change();
    void B_OK1Click();
    void B_Cancela1Click();
    void DBNavigator1InsertClick();
    void DBNavigator1DeleteClick();

    /// One parameter of a statement: its name, how it is sent and its value.
    struct Parametro {
        QString nome;
        db::ParamType tipo;
        QVariant valor;
    };

private:
    /// The lines of the criteria and their parameters; `valido` is false when a value or a row can
    /// never make a condition (the test then fails without asking the server).
    struct Condicao {
        QStringList linhas;
        QList<Parametro> parametros;
        bool valido = true;
    };

    /// Opens `Linhas` (the list's text with the criteria) with a condition that returns no row, the
    /// list's own parameters and those of the filter bound; true when it opened. A lost connection is
    /// raised (db::ConnectionLost), not taken for a faulty criterion.
    bool TestaCriterio(const QStringList& Linhas, const Condicao& Condicao);
    Condicao montaCondicao(const db::Query& MTable, const QString& prefixo);
    /// Fills the field list with the fields of `MTable`; false when it has none.
    bool preencheCampos(const db::DataSet& MTable);
    /// The field of `MTable` that the current criteria row names (its `numero`, from 1, for the message).
    const db::Field& campoEscolhido(const db::Query& MTable, int numero) const;
    void addTexts();
    QString operadorAtual() const;

    grid::MemDataSet criterio_;
    grid::MemDataSet Conectores;
    grid::MemDataSet Campos;
    grid::MemDataSet Operadores;
    QList<Parametro> ParametersValues;
    QString CampoDefault;
    bool OK_ = false;
};
