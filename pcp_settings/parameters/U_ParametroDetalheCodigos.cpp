/*
 * Drives the code fields of the parameter window from one table, so each handler works for any
 * field by finding its entry through the edit it was given. An exit reads the code column once,
 * hands it to the rule group of the field, looks the description up and writes it to the
 * description column of the same row. A search runs that same exit rule after writing the chosen
 * code. Movement type and motive refusals end in an abort, while layout refusals return normally.
 * Two pieces of state link the steps: the marks for typed text that is no code, and the flag that
 * an exit rule is running.
 */
#include "U_ParametroDetalheCodigos.h"

#include <QScopedValueRollback>

#include "C_PesquisaGlobal5.h"
#include "U_ComandosDiretos.h"
#include "U_ORVEN.h"
#include "U_ParametroColunas.h"
#include "U_ParametroDetalhe.h"
#include "U_ParametroRegras.h"
#include "db/Errors.h"
#include "db/Field.h"
#include "ui/FieldText.h"
#include "ui/Focus.h"
#include "ui/Messages.h"

namespace U_ParametroDetalheCodigos {

namespace {

const QString TipoInvalidoEntrada =
    QStringLiteral("Tipo de movimentação inválido ou não cadastrado como operação de entrada.");
const QString InformeTipoEntrada =
    QStringLiteral("É Necessário Informar um Tipo de Movimentação de Entrada!");
const QString LayoutNaoEncontrado = QStringLiteral("Layout não Encontrado!");

bool editando(const db::DataSet& registro)
{
    return registro.state() == db::DataSetState::Edit || registro.state() == db::DataSetState::Insert;
}

// The comment goes right after SELECT, and the code caption becomes the quoted column alias. The
// ordering is appended after the WHERE, so a search without it ends at the operation test.
QString tiposMovimentacao(const QString& comentario, const QString& codigo, QChar operacao, bool porCodigo)
{
    return QStringLiteral("SELECT %1CODIGO_TIPO_MOVIMENTACAO \"%2\", DESCRICAO \"Descrição\","
                          " ESPECIE_RELACIONADA \"Espécie\"\n"
                          "  FROM ORVEN_MAT.TIPO_MOVIMENTACAO\n"
                          " WHERE OPERACAO = '%3'%4")
        .arg(comentario, codigo, operacao,
             porCodigo ? QStringLiteral("\n ORDER BY CODIGO_TIPO_MOVIMENTACAO") : QString());
}

QString layouts(const db::DataSet& registro, bool ativos)
{
    // A row without a company gives CODIGO_EMPRESA = NULL, which is valid SQL that matches no row;
    // an empty text there would break the statement.
    const QString empresa = registro.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asDecimalText();
    return QStringLiteral("SELECT ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\"\n"
                          "  FROM ORVEN_VEN.LAYOUT_EXP\n"
                          " WHERE %1CODIGO_EMPRESA = %2")
        .arg(ativos ? QStringLiteral("ATIVO = 1\n   AND ") : QString(),
             empresa.isEmpty() ? QStringLiteral("NULL") : empresa);
}

/// The table and key column of the rows a code column names.
U_ParametroColunas::Cadastro cadastro(const Campo& c)
{
    // Matched by column name, so a code column needs its entry in Colunas(); without one, busca
    // gets neither a table nor a key.
    for (const U_ParametroColunas::Coluna& coluna : U_ParametroColunas::Colunas()) {
        if (coluna.nome == c.codigo)
            return U_ParametroColunas::cadastro(coluna.tipo);
    }
    return {};
}

} // namespace

const QList<Campo>& Campos()
{
// The values fill Campo by position, so their order here must follow the order of its members.
// Controls become pointers to members, column names become strings, and the same word can name a
// Pesquisa in one place and an Operacao in another.
#define CAMPO(edit, botao, codigo, descricao, pesquisa, operador, regra, operacao, trava)                    \
    {&Ui::TF_ParametroDetalhe::edit,                                                                         \
     &Ui::TF_ParametroDetalhe::botao,                                                                        \
     QStringLiteral(#codigo),                                                                                \
     QStringLiteral(#descricao),                                                                             \
     Pesquisa::pesquisa,                                                                                     \
     Operador::operador,                                                                                     \
     Regra::regra,                                                                                           \
     Operacao::operacao,                                                                                     \
     trava},
    // Built on the first call and kept for the whole run, which is why campo() can return
    // references into it.
    static const QList<Campo> campos = {PARAMETRO_DETALHE_CODIGOS(CAMPO)};
#undef CAMPO
    return campos;
}

// The row is read for the two layout searches only; the other statements are fixed.
QString SqlPesquisa(Pesquisa pesquisa, const db::DataSet& registro)
{
    const QString codigo = QStringLiteral("Código");
    const QString prg5106 = QStringLiteral("/*PRG #5106*/ ");
    switch (pesquisa) {
    case Pesquisa::Todos:
        return QStringLiteral("SELECT CODIGO_TIPO_MOVIMENTACAO \"Código\", DESCRICAO \"Descrição\","
                              " ESPECIE_RELACIONADA \"Espécie\"\n"
                              "  FROM ORVEN_MAT.TIPO_MOVIMENTACAO");
    case Pesquisa::Entrada:
        return tiposMovimentacao(prg5106, codigo, QLatin1Char('E'), false);
    case Pesquisa::Saida:
        return tiposMovimentacao(prg5106, codigo, QLatin1Char('S'), false);
    case Pesquisa::EntradaPorCodigo:
        return tiposMovimentacao(prg5106, QStringLiteral("CÓdigo"), QLatin1Char('E'), true);
    case Pesquisa::SaidaPorCodigo:
        return tiposMovimentacao(prg5106, QStringLiteral("CÓdigo"), QLatin1Char('S'), true);
    case Pesquisa::EntradaComCusto:
        return QStringLiteral("SELECT /*PRG #4773*/ T.CODIGO_TIPO_MOVIMENTACAO \"Código\", T.DESCRICAO"
                              " \"Descrição\", T.ESPECIE_RELACIONADA \"Espécie\"\n"
                              "  FROM ORVEN_MAT.TIPO_MOVIMENTACAO T\n"
                              "  JOIN ORVEN_MAT.ESPECIE E ON E.CODIGO_ESPECIE = T.CODIGO_ESPECIE\n"
                              " WHERE E.INCIDE_VALOR_CUSTO = 1\n"
                              "   AND T.OPERACAO = 'E'");
    case Pesquisa::LayoutsAtivos:
        return layouts(registro, true);
    case Pesquisa::Layouts:
        return layouts(registro, false);
    case Pesquisa::CodigosBarras:
        return QStringLiteral("SELECT ID_PARAMETRO_CODIGO_BARRAS \"Código\", CAMPO_CHAVE \"Chave\","
                              " DESCRICAO \"Descrição\"\n"
                              "  FROM ORVEN_PCP.PARAMETRO_CODIGO_BARRAS");
    // The same two conditions are applied by regraMotivo to a typed code. Change them together, or
    // the search would offer motives that the exit rule refuses.
    case Pesquisa::MotivosBloqueio:
        return QStringLiteral("SELECT ID_MOTIVO_BLOQUEIO_MATERIAL \"Código\", DESCRICAO \"Descrição\"\n"
                              "  FROM ORVEN_MAT.MOTIVO_BLOQUEIO_MATERIAL\n"
                              " WHERE ATIVO = 1\n"
                              "   AND TIPO = 'I'\n"
                              " ORDER BY DESCRICAO");
    case Pesquisa::MotivosEstorno:
        return QStringLiteral("SELECT ID_MOTIVO_ESTORNO \"Código\", DESCRICAO \"Descrição\"\n"
                              "  FROM ORVEN_PCP.MOTIVO_ESTORNO_PRODUCAO\n"
                              " ORDER BY ID_MOTIVO_ESTORNO");
    }
    return {};
}

CamposCodigo::CamposCodigo(TF_ParametroDetalhe& janela)
    : janela_(janela)
{}

// Compares control addresses, not names. An edit outside the list raises an error instead of
// falling back to some other field.
const Campo& CamposCodigo::campo(const ui::DbLineEdit* edit) const
{
    for (const Campo& c : Campos()) {
        if (janela_.*c.edit == edit)
            return c;
    }
    throw db::DatabaseError(QStringLiteral("%1 não é um campo de código").arg(edit->objectName()));
}

db::DataSet& CamposCodigo::registro() const
{
    return *janela_.MainTable;
}

void CamposCodigo::LeCodigosDigitados()
{
    // The callback captures the shared set and the column name, not this object. A valid number
    // takes the mark away again, so only the last typed text counts.
    for (const Campo& c : Campos())
        ui::readAsCode(registro().fieldByName(c.codigo),
                       [naoNumeros = naoNumeros_, coluna = c.codigo](bool naoNumero) {
                           if (naoNumero)
                               naoNumeros->insert(coluna);
                           else
                               naoNumeros->remove(coluna);
                       });
}

// Reading uses up the mark, so call this once per exit. After "abc" the column is null and the
// first call reports a text that matches nothing; a second call without new typing reports an
// empty code. A mark is also ignored when the column holds a value by then.
CamposCodigo::Codigo CamposCodigo::codigo(const Campo& c)
{
    const bool naoNumero = naoNumeros_->remove(c.codigo);
    const db::Field& field = registro().fieldByName(c.codigo);
    return {field.asDecimalText(), naoNumero && field.isNull()};
}

QVariant CamposCodigo::busca(const Campo& c, const Codigo& codigo, const QString& condicao)
{
    // Text that is no code gets a null result without a query, as if no row had matched.
    if (codigo.naoNumero)
        return {};
    const U_ParametroColunas::Cadastro tabela = cadastro(c);
    // An empty code is looked up as 0. Rules A and G count on this, since they call without
    // testing for an empty code.
    const QString valor = codigo.numero.isEmpty() ? QStringLiteral("0") : codigo.numero;
    // Only a running exit rule goes through the remembered choice, which can raise
    // db::RecordChanged; otherwise the lookup is a plain one.
    if (saindo_)
        return escolhas_[c.codigo].busca(registro().fieldByName(c.codigo), tabela.tabela,
                                         QStringLiteral("DESCRICAO"), tabela.chave, condicao, valor);
    return BuscaCampo(tabela.tabela, QStringLiteral("DESCRICAO"), tabela.chave, condicao, valor);
}

void CamposCodigo::descreve(const Campo& c, const QVariant& descricao) const
{
    registro().fieldByName(c.descricao).setValue(descricao);
}

// Does not abort or clear anything; the caller decides that after the message is closed.
void CamposCodigo::avisa(const Campo& c, const QString& texto) const
{
    ui::messageDlg(texto, ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
    ui::focusIfPossible(janela_.*c.edit);
}

// Focus moves first, so the control being left can finish or refuse its own exit before the search
// opens. An edit that cannot take the focus does not stop the search.
void CamposCodigo::Clique(const ui::DbLineEdit* edit)
{
    const Campo& c = campo(edit);
    ui::DbLineEdit* alvo = janela_.*c.edit;
    ui::focusIfPossible(alvo);
    // The control that had the focus refused to let it go; its message was shown.
    if (ui::canFocus(alvo) && janela_.focusWidget() != alvo)
        db::abort();
    const QVariant escolhido = F_PesquisaGlobal5->Open(SqlPesquisa(c.pesquisa, registro()), 1, 2,
                                                       static_cast<int>(c.operador), pgWordSearch);
    if (escolhido.isNull())
        return;
    // The exit rule is passed in as a callback, so it runs as part of writing the choice, and an
    // exception it raises passes through escreve.
    escolhas_[c.codigo].escreve(registro().fieldByName(c.codigo), escolhido, [&] { Saida(edit); });
}

void CamposCodigo::Tecla(const ui::DbLineEdit* edit, int& Key)
{
    QToolButton* botao = janela_.*campo(edit).botao;
    // Key is left unchanged. The button is clicked instead of calling Clique directly, so whatever
    // is connected to it runs.
    if (Key == Qt::Key_F3 && botao->isEnabled())
        botao->click();
}

void CamposCodigo::Entrada(const ui::DbLineEdit* edit)
{
    const Campo& c = campo(edit);
    const db::Field& field = registro().fieldByName(c.codigo);
    // Builds the code straight from the column, so a pending mark is left for the exit rule. A
    // code with no row just gets an empty description, with no warning.
    if (!field.isNull())
        descreve(c, busca(c, {field.asDecimalText()}, {}));
}

void CamposCodigo::Saida(const ui::DbLineEdit* edit)
{
    const Campo& c = campo(edit);
    // Puts the earlier value back on every way out, including the exceptions of a refusal, so
    // later lookups on entry do not act as an exit.
    const QScopedValueRollback saindo(saindo_, true);
    const Codigo lido = codigo(c);
    switch (c.regra) {
    case Regra::A:
    case Regra::B:
    case Regra::C:
    case Regra::D:
    case Regra::E:
        regraTipoMovimento(c, lido);
        return;
    case Regra::K:
        if (!lido.vazio())
            descreve(c, busca(c, lido, {}));
        return;
    case Regra::M:
        regraMotivo(c, lido);
        return;
    // Takes F to J, and would also take any rule added to Regra without its own case.
    default:
        regraLayout(c, lido);
    }
}

void CamposCodigo::regraTipoMovimento(const Campo& c, const Codigo& lido)
{
    // The enumerator's value is the letter itself, so Saida gives OPERACAO = 'S'. With it, the
    // code of an entry type finds nothing in an exit field.
    const QString condicao = c.operacao == Operacao::Nenhuma
                                 ? QString()
                                 : QStringLiteral("OPERACAO = '%1'").arg(QLatin1Char(char(c.operacao)));
    switch (c.regra) {
    case Regra::A:
        descreve(c, busca(c, lido, condicao));
        return;
    case Regra::B:
        if (editando(registro()) && !lido.vazio())
            descreve(c, busca(c, lido, condicao));
        return;
    case Regra::E:
        // Empty and 0 both mean no type: the description is emptied and nothing is refused.
        if (lido.vazio() || lido.zero()) {
            descreve(c, {});
            return;
        }
        break;
    // C and D accept an empty code and leave the description as it is. Typed letters do not count
    // as empty, so they go on to the lookup and are refused.
    default:
        if (lido.vazio())
            return;
    }
    const QVariant descricao = busca(c, lido, condicao);
    // The refusal does not return here, so the description below is written only for a type that
    // was found.
    if (descricao.isNull())
        recusaTipoMovimento(c);
    descreve(c, descricao);
}

void CamposCodigo::recusaTipoMovimento(const Campo& c)
{
    if (c.regra == Regra::C)
        avisa(c, TipoInvalidoEntrada);
    else if (c.regra == Regra::D)
        avisa(c, InformeTipoEntrada);
    else
        avisa(c, c.operacao == Operacao::Entrada ? U_ParametroRegras::NaoCadastradoEntrada
                                                 : U_ParametroRegras::NaoCadastradoSaida);
    // What is cleared depends on the rule: C empties the code only, E the description only, and D
    // both.
    if (c.regra != Regra::C)
        descreve(c, {});
    if (c.regra != Regra::E)
        registro().fieldByName(c.codigo).clear();
    db::abort();
}

void CamposCodigo::regraLayout(const Campo& c, const Codigo& lido)
{
    const bool comVerificacao = c.regra == Regra::F || c.regra == Regra::G || c.regra == Regra::H;
    if (c.regra == Regra::F || c.regra == Regra::G) {
        if (c.regra == Regra::F && lido.vazio())
            return;
        const QVariant descricao = busca(c, lido, {});
        descreve(c, descricao);
        // F checks even when nothing was found, so a missing layout gets the error too. G checks
        // only a layout it could describe, so an empty or unknown code passes silently.
        if (c.regra == Regra::F || !descricao.isNull())
            verificaAtivo(c, lido);
        return;
    }
    if (lido.vazio()) {
        descreve(c, {});
        return;
    }
    const QVariant descricao = busca(c, lido, c.regra == Regra::J ? QStringLiteral("ATIVO = 1") : QString());
    if (descricao.isNull()) {
        avisa(c, LayoutNaoEncontrado);
        // With the code emptied no unknown layout is left in the row, so this returns without an
        // abort.
        registro().fieldByName(c.codigo).clear();
        descreve(c, {});
        return;
    }
    descreve(c, descricao);
    if (comVerificacao)
        verificaAtivo(c, lido);
}

void CamposCodigo::verificaAtivo(const Campo& c, const Codigo& lido) const
{
    // The mark is tested first because its number is empty and would convert to 0.
    if (!lido.naoNumero && LayoutExpAtivo(lido.numero.toDouble()) != 0)
        return;
    // Only the part before the decimal point is shown, so 12.0 reads as 12. The code and its
    // description stay in the row.
    ui::messageDlg(QStringLiteral("O Layout (%1) encontra-se inativo! Por favor, verifique! ")
                       .arg(lido.numero.section(QLatin1Char('.'), 0, 0)),
                   ui::MsgDlgType::Error, ui::MsgButtons::Ok);
    ui::focusIfPossible(janela_.*c.edit);
}

void CamposCodigo::regraMotivo(const Campo& c, const Codigo& lido)
{
    if (lido.vazio() || lido.zero()) {
        descreve(c, {});
        return;
    }
    // Both motive fields share rule M; the search of the field tells them apart and picks the
    // filter and the message.
    const bool bloqueio = c.pesquisa == Pesquisa::MotivosBloqueio;
    const QVariant descricao =
        busca(c, lido, bloqueio ? QStringLiteral("ATIVO = 1 AND TIPO = 'I'") : QString());
    if (!descricao.isNull()) {
        descreve(c, descricao);
        return;
    }
    avisa(c, bloqueio ? QStringLiteral("Motivo Bloqueio não Cadastrado no Sistema!")
                      : QStringLiteral("Motivo Estorno não Cadastrado no Sistema!"));
    // The code itself stays in the column; the abort is what stops the caller.
    descreve(c, {});
    db::abort();
}

} // namespace U_ParametroDetalheCodigos
