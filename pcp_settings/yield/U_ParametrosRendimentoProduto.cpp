#include "U_ParametrosRendimentoProduto.h"

#include "U_ComandosDiretos.h"
#include "U_ORVEN.h"
#include "U_ParametrosRendimentoComum.h"
#include "U_ParametrosRendimentoDetalhe.h"
#include "U_ParametrosRendimentoGrupoSQL.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "db/UpdateSql.h"

namespace U_ParametrosRendimentoProduto {

namespace {

using namespace U_ComandosDiretos;
using namespace U_ParametrosRendimentoComum;
namespace SQL = U_ParametrosRendimentoGrupoSQL;

/// What Q_AnalisaProduto tells of a product code: the product, and the group that holds it.
struct Analise {
    bool encontrado = false;
    QVariant sequencial;
    QVariant idGrupo;
    QString codigoGrupo;
    QString codigoFamilia;
};

QVariant grupoAtual(const TF_ParametrosRendimentoDetalhe& Detalhe)
{
    return Detalhe.Q_Grupos.fieldByName(QStringLiteral("ID_GRUPO")).value();
}

Analise analisa(TF_ParametrosRendimentoDetalhe& Detalhe, const QString& codigo)
{
    db::Query& consulta = Detalhe.Q_AnalisaProduto;
    consulta.close();
    consulta.paramByName(QStringLiteral("codigo_produto")).setAsString(codigo);
    consulta.paramByName(QStringLiteral("id_grupo")).setValue(grupoAtual(Detalhe));
    consulta.paramByName(QStringLiteral("familia_espelho")).setAsInteger(Detalhe.GrupoEspelho() ? 1 : 0);
    consulta.open();
    if (consulta.isEmpty())
        return {};
    const auto campo = [&consulta](const char* nome) -> const db::Field& {
        return consulta.fieldByName(QString::fromLatin1(nome));
    };
    return {true, campo("SEQUENCIAL_PRODUTO").value(), campo("ID_GRUPO").value(),
            campo("CODIGO_GRUPO").displayText(), campo("CODIGO_FAMILIA").displayText()};
}

/// Shows `texto`, takes the user to the product's code, drops the row when `descarta` and aborts the post.
[[noreturn]] void recusa(TF_ParametrosRendimentoDetalhe& Detalhe, const QString& texto, db::DataSet* descarta)
{
    ui::messageDlg(texto, ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
    Detalhe.grdProdGrp->setFocus();
    Detalhe.grdProdGrp->setFocusedColumn(0);
    if (descarta)
        descarta->cancel();
    db::abort();
}

// The exact digits, not a double: a yield is stored as it was typed; one left empty is 0.
QVariant rendimento(db::DataSet& Produto, const char* nome)
{
    db::Field& campo = Produto.fieldByName(QString::fromLatin1(nome));
    if (campo.isNull())
        campo.setValue(0);
    return campo.asDecimalText();
}

// Only the yields this change touched, on the row as it was read: another user's change of the other yield
// stays, and a change of the same yield meanwhile, or the product taken out of the group, refuses this one
// (db::RecordChanged).
void gravaRendimentos(db::DataSet& Produto, const db::UpdateTable& tabela, db::Database& banco)
{
    db::UpdateSql escrita;
    escrita.setStatements(tabela);
    escrita.apply(banco, Produto, Produto.pendingChange());
}

// A new row links the product it names, when it belongs to no group (also not since the check).
void vinculaProduto(db::DataSet& Produto, TF_ParametrosRendimentoDetalhe& Detalhe, const QString& codigo,
                    bool escolhido, const QVariant& padrao, const QVariant& reprocesso)
{
    Analise produto = analisa(Detalhe, codigo);
    if (produto.encontrado && produto.idGrupo.isNull()) {
        Produto.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(produto.sequencial);
        if (Executa(SQL::VinculaProduto(), {{"id_grupo", grupoAtual(Detalhe)},
                                            {"rendimento_padrao", padrao},
                                            {"rendimento_reprocesso", reprocesso},
                                            {"sequencial_produto", produto.sequencial}}) > 0)
            return;
        // Not linked: another user gave it a group meanwhile.
        produto = analisa(Detalhe, codigo);
    }
    if (!produto.encontrado) {
        if (escolhido)
            VerificaEscolhido(QStringLiteral("ORVEN_VEN.PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), codigo);
        recusa(Detalhe, QStringLiteral("Produto não encontrado!"), nullptr);
    }
    // Also a product of this very group: entered again it would overwrite yields it was never shown, so it
    // is changed on its own row.
    recusa(Detalhe,
           QStringLiteral("Este produto pertence à Família %1, Grupo %2!")
               .arg(produto.codigoFamilia, produto.codigoGrupo),
           &Produto);
}

} // namespace

void GravaProduto(db::DataSet& Produto, TF_ParametrosRendimentoDetalhe& Detalhe, bool Escolhido)
{
    const QString codigo = Produto.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
    if (codigo.isEmpty())
        recusa(Detalhe, QStringLiteral("Produto não encontrado!"), nullptr);
    const QVariant padrao = rendimento(Produto, "RENDIMENTO_PADRAO");
    const QVariant reprocesso = rendimento(Produto, "RENDIMENTO_REPROCESSO");
    db::Transaction transacao(*Detalhe.Q_Produto.database());
    // Only a new row links a product; a row being changed is the product as the list read it, in its group.
    if (Produto.state() == db::DataSetState::Insert)
        vinculaProduto(Produto, Detalhe, codigo, Escolhido, padrao, reprocesso);
    else
        gravaRendimentos(Produto,
                         Detalhe.GrupoEspelho() ? SQL::RendimentoProdutoEspelho() : SQL::RendimentoProduto(),
                         *Detalhe.Q_Produto.database());
    Detalhe.AtualizaFamiliasEspelho();
    transacao.commit();
}

void ExcluiProduto(TF_ParametrosRendimentoDetalhe& Detalhe)
{
    const QVariant produto = Detalhe.Q_Produto.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value();
    const QVariant grupo = grupoAtual(Detalhe);
    const auto pergunta = [](int quantos, const QString& oque, const QString& tambem) {
        if (quantos > 0 &&
            !Confirma(QStringLiteral("Existem %1 %2.\nSe excluir este produto a %3 será excluída também.\n\n"
                                     "Deseja confirmar a exclusão?")
                          .arg(quantos)
                          .arg(oque, tambem)))
            db::abort();
    };
    const int composicoes = Valor(SQL::ContaComposicao(), {{"sequencial_produto", produto}}).toInt();
    pergunta(composicoes, QStringLiteral("grupos na composição"), QStringLiteral("composição"));
    const int estruturas =
        Valor(SQL::ContaEstruturaCorte(), {{"sequencial_produto", produto}, {"id_grupo", grupo}}).toInt();
    pergunta(estruturas, QStringLiteral("estrutura de cortes"), QStringLiteral("estrutura de cortes"));

    db::Transaction transacao(*Detalhe.Q_Produto.database());
    if (composicoes > 0)
        Executa(SQL::ExcluiComposicao(), {{"sequencial_produto", produto}});
    if (Executa(SQL::DesvinculaProduto(), {{"sequencial_produto", produto}, {"id_grupo", grupo}}) == 0)
        throw db::RecordChanged(SQL::DesvinculaProduto().join(QLatin1Char('\n')));
    Executa(SQL::ExcluiEstruturaCorte(), {{"sequencial_produto", produto}, {"id_grupo", grupo}});
    Executa(SQL::ExcluiProdutoEspelho(), {{"sequencial_produto", produto}, {"id_grupo", grupo}});
    transacao.commit();
}

bool PreencheProduto(db::DataSet& Produto, const QString& codigo)
{
    const auto busca = [&codigo](const char* campo) {
        return BuscaCampo(QStringLiteral("ORVEN_VEN.PRODUTO"), QString::fromLatin1(campo),
                          QStringLiteral("CODIGO_PRODUTO"), {}, codigo);
    };
    const QVariant descricao = busca("DESCRICAO");
    if (descricao.isNull())
        return false;
    const int composto = busca("RENDIMENTO_COMPOSTO").toInt();
    Produto.fieldByName(QStringLiteral("CODIGO_PRODUTO")).setValue(codigo);
    Produto.fieldByName(QStringLiteral("DESCRICAO")).setValue(descricao);
    Produto.fieldByName(QStringLiteral("RENDIMENTO_COMPOSTO")).setValue(composto);
    Produto.fieldByName(QStringLiteral("DESCRICAO_RENDIMENTO_COMPOSTO"))
        .setValue(composto == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"));
    return true;
}

QString ProdutoInalteravel()
{
    return QStringLiteral(
        "Não é permitido alterar o produto.\nSe precisar apague este item e adicione o novo "
        "produto.");
}

} // namespace U_ParametrosRendimentoProduto
