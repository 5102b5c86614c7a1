/*
 * Decides whether a yield family may be saved, and writes it. VerificaFamilia runs a chain of
 * small checks over the row being posted; a check lets the save go on by returning and stops it by
 * leaving through an abort, so a later check can count on the earlier ones having passed. The
 * checks compare a field's present value with its oldValue() to see what the user changed, and put
 * their questions through Confirma. GravaFamilia then sends the row to the database, where a clash
 * of codes that the check could not see ends in the same refusal.
 */
#include "U_ParametrosRendimentoRegras.h"

#include <QHash>

#include "U_ComandosDiretos.h"
#include "U_ParametrosRendimentoComum.h"
#include "U_ParametrosRendimentoDetalhe.h"
#include "U_ParametrosRendimentoEspelho.h"
#include "U_ParametrosRendimentoSQL.h"
#include "db/Errors.h"
#include "ui/Focus.h"

namespace U_ParametrosRendimentoRegras {

namespace {

using namespace U_ComandosDiretos;
using namespace U_ParametrosRendimentoComum;

db::Field& campo(db::DataSet& Familia, const char* nome)
{
    return Familia.fieldByName(QString::fromLatin1(nome));
}

// Sets the text in memory, because the list's SQL only computes it when the row is read. The
// wording has to match the case in MainTable, or the text would change at the next reload.
void descreveReferencia(db::DataSet& Familia)
{
    static const QStringList textos{QStringLiteral("Nenhum"), QStringLiteral("1 - Traseiro"),
                                    QStringLiteral("2 - PA"), QStringLiteral("3 - Dianteiro")};
    const db::Field& referencia = campo(Familia, "REFERENCIA_RASTREABILIDADE");
    const double valor = referencia.asFloat();
    // The value is compared as a double before it becomes an index: 2 gives "2 - PA", while 2.5 or
    // 4 matches nothing and leaves the text as it stands instead of being truncated or running
    // past the list.
    if (referencia.isNull())
        campo(Familia, "DESC_REFERENCIA_RASTR").setValue(textos.at(0));
    else if (valor == 1 || valor == 2 || valor == 3)
        campo(Familia, "DESC_REFERENCIA_RASTR").setValue(textos.at(int(valor)));
}

void descreveTipoProcesso(db::DataSet& Familia)
{
    static const QHash<QString, QString> textos{
        {QStringLiteral("D"), QStringLiteral("Desossa")},
        {QStringLiteral("T"), QStringLiteral("Tendal")},
        {QStringLiteral("B"), QStringLiteral("Beneficiamento Externo")},
        {QStringLiteral("M"), QStringLiteral("Miúdos")}};
    // A code outside the table falls to "Industrializados", like the else branch of the same case
    // in MainTable.
    campo(Familia, "DESC_TIPO_PROCESSO")
        .setValue(
            textos.value(campo(Familia, "TIPO_PROCESSO").asString(), QStringLiteral("Industrializados")));
}

void verificaEspelhoInformado(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    // A code that names no family leaves the id empty: saved so, the family would silently mirror none.
    if (Detalhe.ckbFamiliaEspelho->isChecked() &&
        (campo(Familia, "CODIGO_FAMILIA_ESPELHO").isNull() || campo(Familia, "ID_FAMILIA_ESPELHO").isNull()))
        Recusa(QStringLiteral(
                   "Atenção! É necessário informar o Código da Família Espelho. Por favor verifique."),
               ui::MsgDlgType::Warning, Detalhe.edtFamiliaEspelho);
}

// Shared by the check before the post and by the failed write in GravaFamilia, so the user meets
// one message for both.
[[noreturn]] void recusaCodigo(TF_ParametrosRendimentoDetalhe& Detalhe)
{
    Recusa(QStringLiteral("Atenção! Família já cadastrada no Sistema, informe um outro código."),
           ui::MsgDlgType::Warning, Detalhe.DBEdit1);
}

void verificaCodigo(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    const db::Field& codigo = campo(Familia, "CODIGO_FAMILIA");
    if (codigo.isNull())
        return;
    // The family's own id goes along so that its own row does not count: family 7 saved again with
    // its code unchanged is no clash.
    if (Existe(U_ParametrosRendimentoSQL::CodigoEmUso(),
               {{"codigo_familia", codigo.value()}, {"id_familia", campo(Familia, "ID_FAMILIA").value()}}))
        recusaCodigo(Detalhe);
}

// No to a mirror question: the window shows again the mirror the family keeps (its code and name), so that
// a save stores the family as it was.
[[noreturn]] void mantemEspelho(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    // The three columns go back together: the id is what gets stored, the code and the name are
    // what the user sees, and restoring only some would show one family and save another.
    for (const char* nome : {"ID_FAMILIA_ESPELHO", "CODIGO_FAMILIA_ESPELHO", "DESCRICAO_FAMILIA_ESPELHO"}) {
        db::Field& coluna = campo(Familia, nome);
        coluna.setValue(coluna.oldValue());
    }
    Detalhe.HabilitaFamiliaEspelho(true);
    ui::focusIfPossible(Detalhe.edtFamiliaEspelho);
    db::abort();
}

// Example with stored mirror 5: an empty id asks about the removal, 5 again passes without a
// question, and 8 asks about the replacement and then looks for groups of the family's own.
void verificaEspelhoAlterado(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    const db::Field& espelho = campo(Familia, "ID_FAMILIA_ESPELHO");
    const QVariant gravado = espelho.oldValue();
    // No mirror was stored, so there are no copied groups to lose and nothing to ask.
    if (gravado.isNull())
        return;
    if (gravado.toDouble() > 0 && espelho.isNull()) {
        if (Confirma(
                QStringLiteral("Atenção! Foi desmarcado a opção de Família Espelho. Os grupos e produtos "
                               "serão excluídos. Deseja continuar?")))
            return;
        mantemEspelho(Familia, Detalhe);
    }
    if (!espelho.isNull() && espelho.asFloat() == gravado.toDouble())
        return;
    if (!Confirma(
            QStringLiteral("Atenção! A Família Espelho foi alterada. Os grupos e produtos serão excluídos e "
                           "inseridos novamente com os dados da nova família espelho. Deseja continuar?")))
        mantemEspelho(Familia, Detalhe);
    U_ParametrosRendimentoEspelho::VerificaGruposProprios(campo(Familia, "ID_FAMILIA").value());
}

void verificaInativacao(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    const db::Field& ativo = campo(Familia, "ATIVO");
    // Looks at the present value and not at a change, so a family that was already inactive is
    // asked about again at each edit that is posted.
    if (ativo.isNull() || ativo.asFloat() != 0)
        return;
    if (!Confirma(
            QStringLiteral("Atenção! Todos os grupos desta família serão inativados. Deseja continuar?")))
        db::abort();
    Detalhe.InativaGrupo();
}

void verificaCriterio(db::DataSet& Familia)
{
    const db::Field& criterio = campo(Familia, "CRITERIO_APURACAO");
    // The query runs only when the criterion differs from the one read; other edits of a family
    // with cut structures go through.
    if (criterio.asString() == criterio.oldValue().toString())
        return;
    if (Existe(U_ParametrosRendimentoSQL::EstruturaCorte(),
               {{"id_familia", campo(Familia, "ID_FAMILIA").value()}}))
        Recusa(QStringLiteral("Atenção! Não é permitido alterar o Critério de Apuração, pois o grupo possui "
                              "estrutura de corte cadastrada!"),
               ui::MsgDlgType::Warning);
}

} // namespace

void VerificaFamilia(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    // Only an existing row has stored values to compare with, so a new family skips the mirror,
    // inactivation and criterion checks.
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

// The clash is recognised by the text "familia_codigo" in the database's message. Other unique
// violations go on to the caller unchanged, and renaming that constraint would turn the friendly
// refusal into a raw error.
void GravaFamilia(db::DataSet& Familia, TF_ParametrosRendimentoDetalhe& Detalhe)
{
    try {
        Familia.applyUpdates();
    } catch (const db::UniqueViolation& erro) {
        // The check before the post cannot see a code that another save has not committed yet.
        if (!erro.message().contains(QLatin1String("familia_codigo")))
            throw;
        recusaCodigo(Detalhe);
    }
}

} // namespace U_ParametrosRendimentoRegras
