/*
 * Decides whether a family row may be saved and fills in its two description fields on the way.
 * VerificaFamilia takes the dataset's current row through a fixed sequence of steps; a step either
 * returns, letting the next one run, or ends in db::abort(), which stops the sequence. Checks that
 * need the database open a local query through existe, and questions to the user go through
 * confirma. The steps share the row and the detail window, where some refusals place the focus.
 */
#include "U_ParametrosRendimentoRegras.h"

#include <functional>

#include <QHash>

#include "U_ORVEN.h"
#include "U_ParametrosRendimentoDetalhe.h"
#include "U_ParametrosRendimentoSQL.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "ui/Focus.h"
#include "ui/Form.h"
#include "ui/Messages.h"

namespace U_ParametrosRendimentoRegras {

namespace {

db::Field& campo(db::DataSet& Familia, const char* nome)
{
    return Familia.fieldByName(QString::fromLatin1(nome));
}

/// Whether the check query `sql` returns a row for the family, its parameters bound by `liga`.
bool existe(const QStringList& sql, const std::function<void(db::Query&)>& liga)
{
    db::Query consulta;
    // The statement is set first so that `liga` finds its parameters by name, and the query is
    // opened only once they are bound.
    useDataBase(consulta, sql);
    liga(consulta);
    consulta.open();
    return !consulta.isEmpty();
}

// Callers put no return after a refusal, so this must not come back to them. It relies on
// db::abort() throwing: if that call returned, leaving a [[noreturn]] function would be undefined
// behaviour.
[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo, QWidget* foco = nullptr)
{
    ui::messageDlg(texto, tipo, ui::MsgButtons::Ok);
    ui::focusIfPossible(foco);
    db::abort();
}

// Only an explicit Yes counts; another result of the dialog is taken as no.
bool confirma(const QString& texto)
{
    return ui::messageDlg(texto, ui::MsgDlgType::Confirmation, ui::MsgButtons::YesNo) == ui::mrYes;
}

void descreveReferencia(db::DataSet& Familia)
{
    static const QStringList textos{QStringLiteral("Nenhum"), QStringLiteral("1 - Traseiro"),
                                    QStringLiteral("2 - PA"), QStringLiteral("3 - Dianteiro")};
    const db::Field& referencia = campo(Familia, "REFERENCIA_RASTREABILIDADE");
    const double valor = referencia.asFloat();
    if (referencia.isNull())
        campo(Familia, "DESC_REFERENCIA_RASTR").setValue(textos.at(0));
    else if (valor == 1 || valor == 2 || valor == 3)
        campo(Familia, "DESC_REFERENCIA_RASTR").setValue(textos.at(int(valor)));
}

// The lookup is case-sensitive: "M" gives "Miúdos", while "m", an empty code or an unlisted one
// falls back to "Industrializados".
void descreveTipoProcesso(db::DataSet& Familia)
{
    static const QHash<QString, QString> textos{
        {QStringLiteral("D"), QStringLiteral("Desossa")},
        {QStringLiteral("T"), QStringLiteral("Tendal")},
        {QStringLiteral("B"), QStringLiteral("Beneficiamento Externo")},
        {QStringLiteral("M"), QStringLiteral("Miúdos")}};
    campo(Familia, "DESC_TIPO_PROCESSO")
        .setValue(
            textos.value(campo(Familia, "TIPO_PROCESSO").asString(), QStringLiteral("Industrializados")));
}

void verificaEspelhoInformado(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    // A code that names no family leaves the id empty: saved so, the family would silently mirror none.
    if (Detalhe.ckbFamiliaEspelho->isChecked() &&
        (campo(Familia, "CODIGO_FAMILIA_ESPELHO").isNull() || campo(Familia, "ID_FAMILIA_ESPELHO").isNull()))
        recusa(QStringLiteral(
                   "Atenção! É necessário informar o Código da Família Espelho. Por favor verifique."),
               ui::MsgDlgType::Warning, Detalhe.edtFamiliaEspelho);
}

// A row without a code passes without a query.
void verificaCodigo(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    const db::Field& codigo = campo(Familia, "CODIGO_FAMILIA");
    if (codigo.isNull())
        return;
    const bool emUso = existe(U_ParametrosRendimentoSQL::CodigoEmUso(), [&](db::Query& consulta) {
        consulta.paramByName(QStringLiteral("codigo_familia")).setAsDecimalText(codigo.asDecimalText());
        consulta.paramByName(QStringLiteral("id_familia"))
            .setAsDecimalText(campo(Familia, "ID_FAMILIA").asDecimalText());
    });
    if (emUso)
        recusa(QStringLiteral("Atenção! Família já cadastrada no Sistema, informe um outro código."),
               ui::MsgDlgType::Warning, Detalhe.DBEdit1);
}

// Compares the stored mirror with the one now in the row. With 12 stored, 12 asks nothing, null
// asks about dropping the mirror, and 15 asks about the change and then looks for groups.
void verificaEspelhoAlterado(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    const db::Field& espelho = campo(Familia, "ID_FAMILIA_ESPELHO");
    const QVariant gravado = espelho.oldValue();
    if (gravado.isNull())
        return;
    if (gravado.toDouble() > 0 && espelho.isNull()) {
        if (confirma(
                QStringLiteral("Atenção! Foi desmarcado a opção de Família Espelho. Os grupos e produtos "
                               "serão excluídos. Deseja continuar?")))
            return;
        // The answer was no: the box is ticked again and its code made writable, so that the user
        // can enter a mirror before saving again.
        ui::focusIfPossible(Detalhe.edtFamiliaEspelho);
        Detalhe.HabilitaFamiliaEspelho(true);
        db::abort();
    }
    // The null test comes first, so that an empty mirror is never compared as a number.
    if (!espelho.isNull() && espelho.asFloat() == gravado.toDouble())
        return;
    if (!confirma(
            QStringLiteral("Atenção! A Família Espelho foi alterada. Os grupos e produtos serão excluídos e "
                           "inseridos novamente com os dados da nova família espelho. Deseja continuar?"))) {
        ui::focusIfPossible(Detalhe.edtFamiliaEspelho);
        db::abort();
    }
    // Confirming the change is not enough: a row found by this query still refuses the save.
    const bool gruposProprios = existe(U_ParametrosRendimentoSQL::GruposProprios(), [&](db::Query& consulta) {
        consulta.paramByName(QStringLiteral("ID_FAMILIA"))
            .setAsDecimalText(campo(Familia, "ID_FAMILIA").asDecimalText());
    });
    if (gruposProprios)
        recusa(
            QStringLiteral("Atenção! Para esta Familia já possuem grupos informados, é necessário apagar os "
                           "mesmos para utilizar o espelho."),
            ui::MsgDlgType::Error);
}

// Only a value of 0 asks the question; a null ATIVO passes.
void verificaInativacao(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    const db::Field& ativo = campo(Familia, "ATIVO");
    if (ativo.isNull() || ativo.asFloat() != 0)
        return;
    if (!confirma(
            QStringLiteral("Atenção! Todos os grupos desta família serão inativados. Deseja continuar?")))
        db::abort();
    Detalhe.InativaGrupo();
}

// An unchanged criterion returns before the query, so a family with a cutting structure can still
// be saved when other fields change.
void verificaCriterio(db::DataSet& Familia)
{
    const db::Field& criterio = campo(Familia, "CRITERIO_APURACAO");
    if (criterio.asString() == criterio.oldValue().toString())
        return;
    const bool estrutura = existe(U_ParametrosRendimentoSQL::EstruturaCorte(), [&](db::Query& consulta) {
        consulta.paramByName(QStringLiteral("id_familia"))
            .setAsDecimalText(campo(Familia, "ID_FAMILIA").asDecimalText());
    });
    if (estrutura)
        recusa(QStringLiteral("Atenção! Não é permitido alterar o Critério de Apuração, pois o grupo possui "
                              "estrutura de corte cadastrada!"),
               ui::MsgDlgType::Warning);
}

} // namespace

// The steps that ask about a changed mirror, inactivation or a changed criterion run only in the
// Edit state, because a row being inserted has no stored values to compare with.
void VerificaFamilia(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    const bool editada = Familia.state() == db::DataSetState::Edit;
    descreveReferencia(Familia);
    verificaEspelhoInformado(Familia, Detalhe);
    verificaCodigo(Familia, Detalhe);
    if (editada) {
        verificaEspelhoAlterado(Familia, Detalhe);
        verificaInativacao(Familia, Detalhe);
    }
    descreveTipoProcesso(Familia);
    if (editada)
        verificaCriterio(Familia);
}

} // namespace U_ParametrosRendimentoRegras
