/*
 * Applies the rules a yield group must pass before it is saved or deleted, and fills in the fields
 * that follow from others. A save runs the method rules first, then the type rule on an existing
 * group, the type's text and the code rule. A refusal leaves by an abort, so a later step can rely
 * on what an earlier one checked. The rules write into the same row that is being posted, and
 * their database questions come from the group SQL unit.
 */
#include "U_ParametrosRendimentoGrupoRegras.h"

#include "U_ComandosDiretos.h"
#include "U_ParametrosRendimentoComum.h"
#include "U_ParametrosRendimentoGrupo.h"
#include "U_ParametrosRendimentoGrupoSQL.h"
#include "db/Errors.h"
#include "ui/Focus.h"

namespace U_ParametrosRendimentoGrupoRegras {

namespace {

using namespace U_ComandosDiretos;
using namespace U_ParametrosRendimentoComum;
namespace SQL = U_ParametrosRendimentoGrupoSQL;

db::Field& campo(db::DataSet& Grupo, const char* nome)
{
    return Grupo.fieldByName(QString::fromLatin1(nome));
}

// The abort comes last because it leaves the function by not returning: the message and the focus
// must be done by then. Being noreturn, it also lets callers treat the field as filled in on the
// next line.
[[noreturn]] void obrigatorio(const char* informacao, QWidget* foco)
{
    Advertencia(QStringLiteral("Obrigatório informar o \"%1\" !").arg(QString::fromUtf8(informacao)));
    ui::focusIfPossible(foco);
    db::abort();
}

// Method 'D' may keep a product but is not asked for one. Example: a group changed from 'R' to 'M'
// without a movement type is refused with its product still in place; once the type is given, the
// four product and yield fields are cleared. The clearing hangs on SEQUENCIAL_PRODUTO, so a yield
// without a product key stays.
void verificaMetodo(db::DataSet& Grupo, TF_ParametrosRendimentoGrupo& Janela)
{
    const QString metodo = campo(Grupo, "APURACAO_RENDIMENTO").asString();
    if (metodo == QLatin1String("R")) {
        if (campo(Grupo, "RENDIMENTO_PADRAO").isNull())
            obrigatorio("Rendimento Padrão", Janela.dbRendimentoPadrao);
        if (campo(Grupo, "CODIGO_PRODUTO").isNull())
            obrigatorio("Produto Padrão", Janela.edtProduto);
        // The product was found when it was chosen or typed (its exit rule refuses an unknown one): gone
        // now, another user deleted it, and the group is not saved without it.
        campo(Grupo, "SEQUENCIAL_PRODUTO")
            .setValue(BuscaEscolhido(QStringLiteral("ORVEN_VEN.PRODUTO"),
                                     QStringLiteral("SEQUENCIAL_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"),
                                     {}, campo(Grupo, "CODIGO_PRODUTO").value()));
    } else if (metodo == QLatin1String("M") && campo(Grupo, "CODIGO_TIPO_MOVIMENTACAO").isNull()) {
        obrigatorio("Tipo de Movimentação", Janela.dbTpMov);
    }
    // Only a standard or a complementary group has a product, and a group's yield goes with its product.
    if (metodo != QLatin1String("R") && metodo != QLatin1String("D") &&
        !campo(Grupo, "SEQUENCIAL_PRODUTO").isNull())
        for (const char* nome :
             {"RENDIMENTO_PADRAO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO"})
            campo(Grupo, nome).clear();
}

void verificaTipo(db::DataSet& Grupo)
{
    // Compared as text, so a null and an empty type count as equal. The database is asked only
    // when the type really changed.
    const db::Field& tipo = campo(Grupo, "TIPO_GRUPO");
    if (tipo.asString() != tipo.oldValue().toString() &&
        Existe(SQL::GrupoComProdutos(), {{"id_grupo", campo(Grupo, "ID_GRUPO").value()}}))
        Recusa(QStringLiteral("Atenção! Não é permitido alterar o tipo de grupo, pois possuem produtos "
                              "cadastrados para o mesmo."),
               ui::MsgDlgType::Warning);
}

// Any code other than 'P' and 'E', a null one included, gets the third text.
void descreveTipo(db::DataSet& Grupo)
{
    const QString tipo = campo(Grupo, "TIPO_GRUPO").asString();
    campo(Grupo, "DESCRICAO_TIPO_GRUPO")
        .setValue(tipo == QLatin1String("P")   ? QStringLiteral("Primário")
                  : tipo == QLatin1String("E") ? QStringLiteral("Secundário")
                                               : QStringLiteral("Sub-Produto"));
}

void verificaCodigo(db::DataSet& Grupo, TF_ParametrosRendimentoGrupo& Janela)
{
    // The query does not leave out the group itself, so an unchanged code must be skipped here: a
    // group kept at code 10 would find its own row and be refused.
    const db::Field& codigo = campo(Grupo, "CODIGO_GRUPO");
    if (Grupo.state() == db::DataSetState::Edit && !Alterado(codigo))
        return;
    if (Existe(SQL::CodigoGrupoEmUso(), {{"codigo_grupo", codigo.value()}}))
        Recusa(QStringLiteral("Atenção! Grupo já cadastrado no Sistema, informe um outro código."),
               ui::MsgDlgType::Warning, Janela.DBEdit1);
}

} // namespace

void VerificaGrupo(db::DataSet& Grupo, TF_ParametrosRendimentoGrupo& Janela)
{
    verificaMetodo(Grupo, Janela);
    if (Grupo.state() == db::DataSetState::Edit)
        verificaTipo(Grupo);
    descreveTipo(Grupo);
    verificaCodigo(Grupo, Janela);
}

void ExcluiGrupo(db::DataSet& Grupo)
{
    // The dependents are checked before the copies are deleted, since a refusal after that would
    // come too late. The group's own row is left to the delete that follows.
    const QVariant id = campo(Grupo, "ID_GRUPO").value();
    if (Existe(SQL::GrupoComDependentes(), {{"id_grupo", id}}))
        Recusa(
            QStringLiteral("O registro não pode ser excluído: existem outros registros que dependem dele."),
            ui::MsgDlgType::Warning);
    Executa(SQL::ExcluiCopiasGrupo(), {{"id_grupo", id}});
}

} // namespace U_ParametrosRendimentoGrupoRegras
