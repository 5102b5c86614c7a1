/*
 * Checks a parameter row against a fixed list of rules and refuses it at the first one broken.
 * Small builder functions turn a column name, an operation or a message into a Regra, and regras()
 * strings them together once into a shared list. VerificaParametro walks that list with the row; a
 * hit goes to recusa, which shows the message, moves the focus and leaves by db::abort, so nothing
 * after it runs. A rule may therefore count on the earlier ones having passed. Several tests query
 * the database, so a result depends on the registered types, motives and layouts as well as on the
 * row.
 */
#include "U_ParametroRegras.h"

#include <cmath>
#include <functional>

#include <QTabWidget>

#include "U_ORVEN.h"
#include "U_ParametroDetalhe.h"
#include "db/Errors.h"
#include "db/Query.h"
#include "format/NumberFormat.h"
#include "ui/Focus.h"
#include "ui/Messages.h"

namespace U_ParametroRegras {

namespace {

using Detalhe = Ui::TF_ParametroDetalhe;
/// A control of the detail window, reached by its member.
using Controle = QWidget* (*)(Detalhe&);

// Takes the member as a template argument, so each instantiation is a plain function whose address
// fits Controle. The rule list can therefore be built without a window, and the control is looked
// up in whichever detail window exists when a rule fails.
template <auto membro>
QWidget* controle(Detalhe& detalhe)
{
    return detalhe.*membro;
}

enum class Aviso {
    Caixa,       ///< a message box "Atenção" with a warning icon
    Advertencia, ///< a warning message dialog
    Erro,        ///< an error message dialog
};

// One rule: falha answers true when the row must be refused, and mensagem is asked for its text
// only then. The rules are written as brace lists, so the order of the members matters, and the
// last two may be left out.
struct Regra {
    std::function<bool(const db::DataSet&)> falha;
    std::function<QString(const db::DataSet&)> mensagem;
    Aviso aviso;
    /// The control to focus (when it can take the focus), nullptr for none.
    Controle foco = nullptr;
    /// Whether the pages turn to show the control first.
    bool mostraPagina = false;
};

const db::Field& campo(const db::DataSet& row, const char* coluna)
{
    return row.fieldByName(QString::fromLatin1(coluna));
}

// Empty means null; a column holding 0 is not empty, so rules that refuse zero or negative numbers
// test the value as well.
bool vazio(const db::DataSet& row, const char* coluna)
{
    return campo(row, coluna).isNull();
}

// Only the value 1 counts as set: null, 0 or 2 all leave the flag off, and the rules that hang on
// it silent.
bool marcado(const db::DataSet& row, const char* coluna)
{
    return !vazio(row, coluna) && campo(row, coluna).asFloat() == 1;
}

// A movement type with this code and operation exists.
bool temOperacao(const db::Field& codigo, QChar operacao)
{
    db::Query query;
    // The operation is written into the statement as a quoted literal, which works because the
    // rules pass only 'E' or 'S'; the code goes in as a bound parameter.
    useDataBase(query, {QStringLiteral("SELECT OPERACAO FROM ORVEN_MAT.TIPO_MOVIMENTACAO"),
                        QStringLiteral(" WHERE CODIGO_TIPO_MOVIMENTACAO = :codigo_tipo_movimentacao"),
                        QStringLiteral("   AND OPERACAO = '%1'").arg(operacao)});
    query.paramByName(QStringLiteral("codigo_tipo_movimentacao")).setAsFloat(codigo.asFloat());
    query.open();
    return !query.isEmpty();
}

// A movement type with this code is described with this operation.
bool descritoComo(const db::Field& codigo, QChar operacao)
{
    // The lookup fetches the description, and a null answer counts as a miss, whereas temOperacao
    // only asks whether a row exists.
    return !BuscaCampo(QStringLiteral("orven_mat.tipo_movimentacao"), QStringLiteral("descricao"),
                       QStringLiteral("codigo_tipo_movimentacao"),
                       QStringLiteral("operacao = '%1'").arg(operacao), codigo.value())
                .isNull();
}

// The entry type of a balance: 0 when there is none with a species, else 1 and whether it bears on cost.
std::pair<int, int> entradaBalanco(const db::Field& codigo)
{
    // The inner join drops a movement type whose species is not found, so it answers {0, 0} like a
    // missing code or an exit type. An entry type gives {1, 0} when its species does not bear on
    // cost and {1, 1} when the species' flag is 1.
    db::Query query;
    useDataBase(query, {QStringLiteral("SELECT 1 entrada, e.incide_valor_custo"),
                        QStringLiteral("  FROM ORVEN_MAT.TIPO_MOVIMENTACAO t"),
                        QStringLiteral("  JOIN ORVEN_MAT.ESPECIE e ON e.codigo_especie = t.codigo_especie"),
                        QStringLiteral(" WHERE t.CODIGO_TIPO_MOVIMENTACAO = :codigo_tipo_movimentacao"),
                        QStringLiteral("   AND t.OPERACAO = 'E'")});
    query.paramByName(QStringLiteral("codigo_tipo_movimentacao")).setAsFloat(codigo.asFloat());
    query.open();
    if (query.isEmpty())
        return {0, 0};
    return {1, query.fieldByName(QStringLiteral("incide_valor_custo")).asInteger()};
}

bool motivoBloqueioValido(const db::Field& motivo)
{
    db::Query query;
    useDataBase(query, {QStringLiteral("SELECT 1 FROM ORVEN_MAT.MOTIVO_BLOQUEIO_MATERIAL"),
                        QStringLiteral(" WHERE ID_MOTIVO_BLOQUEIO_MATERIAL = :ID_MOTIVO_BLOQUEIO_MATERIAL"),
                        QStringLiteral("   AND ATIVO = 1 AND TIPO = 'I'")});
    query.paramByName(QStringLiteral("ID_MOTIVO_BLOQUEIO_MATERIAL")).setAsFloat(motivo.asFloat());
    query.open();
    return !query.isEmpty();
}

// The pH bounds are compared as whole numbers, a half rounding to the even neighbour.
bool phAcimaDeZero(const db::DataSet& row, const char* coluna)
{
    // Rounding comes before the comparison: 0.5 becomes 0 and fails, 0.6 becomes 1 and passes, 5.8
    // passes as 6. A null bound fails too.
    return !vazio(row, coluna) && std::nearbyint(campo(row, coluna).asFloat()) > 0;
}

std::function<QString(const db::DataSet&)> texto(const QStringList& linhas)
{
    return [texto = linhas.join(QLatin1Char('\n'))](const db::DataSet&) { return texto; };
}

const QString Invalida = QStringLiteral("Tipo de Movimentação Inválida!!");
const QString NaoPermitido = QStringLiteral("Tipo de movimentação não permitido!");
const QString InformeSaida = QStringLiteral("Informe um tipo de movimentação de saída!");
const QString InformeEntrada = QStringLiteral("Informe um tipo de movimentação de entrada!");

// A movement type set in `coluna` must exist with `operacao`.
Regra operacao(const char* coluna, QChar op, const QStringList& linhas, Controle foco = nullptr,
               bool mostraPagina = false)
{
    // An empty column passes, since these types are optional; the query runs only for a filled
    // one. The lambda copies the column name as a pointer, so the name must outlive the rule list,
    // as the string literals passed by regras() do.
    return {
        [=](const db::DataSet& row) { return !vazio(row, coluna) && !temOperacao(campo(row, coluna), op); },
        texto(linhas), Aviso::Caixa, foco, mostraPagina};
}

// A movement type set in `coluna` must be described with `operacao`.
Regra descricao(const char* coluna, QChar op, Controle foco)
{
    return {
        [=](const db::DataSet& row) { return !vazio(row, coluna) && !descritoComo(campo(row, coluna), op); },
        texto({op == QLatin1Char('E') ? NaoCadastradoEntrada : NaoCadastradoSaida}), Aviso::Advertencia, foco,
        true};
}

// With the flag `chave` set, `coluna` must hold a movement type described with `operacao`.
QList<Regra> quebraFrio(const char* chave, const char* coluna, QChar op, const QString& obrigatorio,
                        Controle foco)
{
    // Two rules in a fixed order: the empty column is refused first, so the lookup in the second
    // runs only with a code to look for. With the flag off both pass, whatever the column holds.
    return {
        {[=](const db::DataSet& row) { return marcado(row, chave) && vazio(row, coluna); },
         texto({obrigatorio}), Aviso::Advertencia, foco, true},
        {[=](const db::DataSet& row) { return marcado(row, chave) && !descritoComo(campo(row, coluna), op); },
         texto({op == QLatin1Char('E') ? NaoCadastradoEntrada : NaoCadastradoSaida}), Aviso::Advertencia,
         foco, true}};
}

// A layout set in `coluna` must be active.
Regra layout(const char* coluna, Controle foco)
{
    return {[=](const db::DataSet& row) {
                // An empty layout passes; for a filled one, only an answer of 0 from
                // LayoutExpAtivo is taken as inactive.
                return !vazio(row, coluna) && LayoutExpAtivo(campo(row, coluna).asFloat()) == 0;
            },
            [=](const db::DataSet& row) {
                return QStringLiteral("O Layout (") + campo(row, coluna).asDecimalText() +
                       QStringLiteral(") encontra-se inativo! Por favor, verifique! ");
            },
            Aviso::Erro, foco, true};
}

// A tare must be filled in and not below zero.
QList<Regra> tara(const char* coluna, const QString& nome, Controle foco)
{
    // Unlike the movement types, a tare is mandatory and no flag switches the rule off. Zero is
    // accepted: null stops at the first rule, -0.5 at the second, and 0 passes both.
    return {{[=](const db::DataSet& row) { return vazio(row, coluna); },
             texto({QStringLiteral("O valor da tara %1 deve ser preenchido. Verifique!").arg(nome)}),
             Aviso::Advertencia, foco, true},
            {[=](const db::DataSet& row) { return campo(row, coluna).asFloat() < 0; },
             [=](const db::DataSet& row) {
                 return QStringLiteral("O valor da tara %1 (%2) não pode ser menor que zero. Verifique!")
                     .arg(nome, textformat::formatDecimal(QStringLiteral("###,###,##0.000"),
                                                          campo(row, coluna).asDecimalText()));
             },
             Aviso::Advertencia, foco, true}};
}

QList<Regra> bloqueioProdutos()
{
    const auto bloqueia = [](const db::DataSet& row) { return marcado(row, "BLOQUEIO_PRODUTOS_INATIVOS"); };
    const QString obrigatorio = QStringLiteral(
        "Ao marcar a opção \"Ativar Bloqueio de produtos Inativos\", %1 torna-se obrigatório!");
    return {
        {[=](const db::DataSet& row) { return bloqueia(row) && vazio(row, "ID_MOTIVO_BLOQUEIO_PRODUTO"); },
         texto({obrigatorio.arg(QStringLiteral("o Motivo"))}), Aviso::Advertencia,
         controle<&Detalhe::edtMotivoBloqueioProduto>},
        {[=](const db::DataSet& row) {
             // Reached only with a motive filled in, as the rule before has already refused an
             // empty one.
             return bloqueia(row) && !motivoBloqueioValido(campo(row, "ID_MOTIVO_BLOQUEIO_PRODUTO"));
         },
         texto({QStringLiteral("Motivo Bloqueio não Cadastrado no Sistema!")}), Aviso::Advertencia,
         controle<&Detalhe::edtMotivoBloqueioProduto>},
        {[=](const db::DataSet& row) {
             // Zero months is accepted; only null or a negative number is refused.
             return bloqueia(row) && (vazio(row, "QTDE_MESES_BLOQUEIO_PRODUTO") ||
                                      campo(row, "QTDE_MESES_BLOQUEIO_PRODUTO").asFloat() < 0);
         },
         texto({obrigatorio.arg(QStringLiteral("o campo de Meses sem Produção/Movimentação"))}),
         Aviso::Advertencia, controle<&Detalhe::edtQtdeMesesBloqueioProduto>},
        {[=](const db::DataSet& row) { return bloqueia(row) && vazio(row, "HORA_BLOQUEIO_PRODUTO"); },
         texto({obrigatorio.arg(QStringLiteral("o Horário Execução"))}), Aviso::Advertencia,
         controle<&Detalhe::edtHoraBloqueio>},
    };
}

// The rules in the order they are checked.
const QList<Regra>& regras()
{
    // Built on the first call and then shared by later ones. That works because a rule holds no
    // row and no window: both are handed to it when it is checked or fails.
    static const QList<Regra> todas = [] {
        // Location lines with a slot for the field's label, telling the user where in the window
        // the field sits. The rules below that have no control to focus rely on this line alone.
        const QString recepcao = QStringLiteral("Aba Estoque, grupo Recepção, campo %1.");
        const QString inventario = QStringLiteral("Aba Estoque, grupo Inventário, campo %1.");
        const QString expedicao = QStringLiteral("Aba Estoque, grupo Expedição, campo %1.");
        // The order here is the order of checking, so it decides which message a row with several
        // errors shows first.
        QList<Regra> r = {
            operacao("RECEPCAO_ENTRADA", 'E',
                     {Invalida, recepcao.arg(QStringLiteral("Transferência de Produtos"))},
                     controle<&Detalhe::DBEdit23>),
            operacao("RECEPCAO_COMPRA_PRODUTOS", 'E',
                     {Invalida, recepcao.arg(QStringLiteral("Compra de Produtos"))},
                     controle<&Detalhe::DBEdit21>),
            operacao("RECEPCAO_DEVOLUCAO", 'E',
                     {Invalida, recepcao.arg(QStringLiteral("Devolução de Produtos"))},
                     controle<&Detalhe::DBEdit24>),
            operacao(
                "TIPO_MOV_QUARTEIO_ENTRADA", 'E',
                {Invalida, QStringLiteral("Aba Estoque, grupo Quarteio, campo Tipo de Movimento Entrada.")},
                controle<&Detalhe::DBEdit32>),
            {[](const db::DataSet& row) {
                 // With the flag set, an empty bound is refused like one that rounds to zero; with
                 // it off, the bounds are not looked at.
                 return marcado(row, "DESCLASSIFICA_CARCARCA_PH") && !phAcimaDeZero(row, "PH_MINIMO");
             },
             texto({QStringLiteral("O PH mínimo deve ser maior que zero!!")}), Aviso::Advertencia,
             controle<&Detalhe::DBEdit36>},
            {[](const db::DataSet& row) {
                 return marcado(row, "DESCLASSIFICA_CARCARCA_PH") && !phAcimaDeZero(row, "PH_MAXIMO");
             },
             texto({QStringLiteral("O PH máximo deve ser maior que zero!!")}), Aviso::Advertencia,
             controle<&Detalhe::DBEdit37>},
            operacao(
                "TIPO_MOV_QUARTEIO_SAIDA", 'S',
                {Invalida, QStringLiteral("Aba Estoque, grupo Quarteio, campo Tipo de Movimento Saída.")},
                controle<&Detalhe::DBEdit34>),
            operacao("SAIDA_BALANCO_PRODUTO", 'S',
                     {NaoPermitido, InformeSaida, inventario.arg(QStringLiteral("Saída Balanço"))}),
            {[](const db::DataSet& row) {
                 if (vazio(row, "ENTRADA_BALANCO_PRODUTO"))
                     return false;
                 const auto [entrada, custo] = entradaBalanco(campo(row, "ENTRADA_BALANCO_PRODUTO"));
                 // {0, 0} and {1, 0} both fail; only an entry type whose species bears on cost
                 // passes.
                 return entrada == 0 || custo == 0;
             },
             [inventario](const db::DataSet& row) {
                 // Runs the query again, since the test gives back only true or false: {0, 0} asks
                 // for an entry type, {1, 0} for one that bears on cost.
                 const bool semEntrada = entradaBalanco(campo(row, "ENTRADA_BALANCO_PRODUTO")).first == 0;
                 return QStringList{NaoPermitido,
                                    semEntrada
                                        ? InformeEntrada
                                        : QStringLiteral("Informe um tipo de movimentação de entrada que "
                                                         "incida no valor do custo!"),
                                    inventario.arg(QStringLiteral("Entrada Balanço"))}
                     .join(QLatin1Char('\n'));
             },
             Aviso::Caixa},
            operacao("EXPEDICAO", 'S', {NaoPermitido, InformeSaida, expedicao.arg(QStringLiteral("Saída"))}),
            operacao("ESTORNO_EXPEDICAO", 'E',
                     {NaoPermitido, InformeEntrada, expedicao.arg(QStringLiteral("Entrada/Estorno"))}),
            operacao(
                "DECOMPOSICAO_ENTRADA", 'E',
                {Invalida, QStringLiteral(
                               "Aba Estoque, grupo Transformação Produto, campo Tipo Movimentação Entrada.")},
                controle<&Detalhe::edtDecomposicaoEntrada>, true),
            operacao(
                "DECOMPOSICAO_SAIDA", 'S',
                {Invalida,
                 QStringLiteral("Aba Estoque, grupo Transformação Produto, campo Tipo Movimentação Saida.")},
                controle<&Detalhe::edtDecomposicaoSaida>, true),
        };
        r << tara("TARA_CARRETILHA", QStringLiteral("Carretilha"), controle<&Detalhe::DBEdit25>)
          << tara("TARA_GANCHEIRA", QStringLiteral("Gancheira"), controle<&Detalhe::DBEdit26>);
        const QString desossa = QStringLiteral("É Necessário Informar o Tipo de Movimentação de %1 para "
                                               "Utilizar o Controle de Quebra Frio na Desossa!");
        const QString expedicaoFrio = QStringLiteral("É Necessário Informar o Tipo de Movimentação de %1 "
                                                     "para Utilizar o Controle de Quebra Frio na Expedição!");
        // Each flag governs two columns, one entry and one exit. The dispatch pair is checked exit
        // first, the boning pair entry first.
        r << quebraFrio("UTILIZA_QUEBRA_FRIO_DESOSSA", "TP_MOV_DESOSSA_AJUSTE_ENTRADA", 'E',
                        desossa.arg(QStringLiteral("Entrada")),
                        controle<&Detalhe::edtTipoMovimentacaoAjusteDesEntrada>)
          << quebraFrio("UTILIZA_QUEBRA_FRIO_DESOSSA", "TP_MOV_DESOSSA_AJUSTE_SAIDA", 'S',
                        desossa.arg(QStringLiteral("Saída")),
                        controle<&Detalhe::edtTipoMovimentacaoAjusteDesSaida>)
          << quebraFrio("UTILIZA_QUEBRA_FRIO_EXPEDICAO", "TP_MOV_EXPEDICAO_AJUSTE_SAIDA", 'S',
                        expedicaoFrio.arg(QStringLiteral("Saída")),
                        controle<&Detalhe::edtTMSaidaQuebraFrioExpedicao>)
          << quebraFrio("UTILIZA_QUEBRA_FRIO_EXPEDICAO", "TP_MOV_EXPEDICAO_AJUSTE_ENTDA", 'E',
                        expedicaoFrio.arg(QStringLiteral("Entrada")),
                        controle<&Detalhe::edtTMEntradaQuebraFrioExpedicao>);
        r << descricao("RECEPCAO_IMPORTACAO_PRODUTO", 'E', controle<&Detalhe::edtImportacaoProdutos>)
          << descricao("RECEPCAO_CANCELAMENTO_NFE", 'E', controle<&Detalhe::edtRecepcaoCancelamentoNfe>);
        r << layout("ID_LAYOUT_EXP", controle<&Detalhe::DBEdit12>)
          << layout("LAYOUT_PALLET", controle<&Detalhe::DBEdit13>)
          << layout("LAYOUT_PALLET_EAN", controle<&Detalhe::DBEdit16>)
          << layout("LAYOUT_PALLET_HOMOGENEO", controle<&Detalhe::DBEdit17>)
          << layout("LAYOUT_PALLET_PESO", controle<&Detalhe::DBEdit19>)
          << layout("LAYOUT_PORCIONADO", controle<&Detalhe::edtLayoutPorcionados>)
          << layout("ID_LAYOUT_PORCIONADO_FINAL", controle<&Detalhe::edtLayoutPorcionadoFinal>)
          << layout("LAYOUT_GANCHEIRA", controle<&Detalhe::edtLayoutGancheira>)
          << layout("LAYOUT_QUARTEIO", controle<&Detalhe::dbeLayoutQuarteio>);
        r << Regra{[](const db::DataSet& row) {
                       // Zero idle time is refused as well as an empty or negative one, but only
                       // while the stoppage control is on.
                       return marcado(row, "UTILIZA_CONTROLE_PARADAS") &&
                              (vazio(row, "TEMPO_OCIOSO_CTRL_PARADAS") ||
                               campo(row, "TEMPO_OCIOSO_CTRL_PARADAS").asFloat() <= 0);
                   },
                   texto({QStringLiteral("Caso marcado que o parâmetro \"Ativa Controle de Paradas\", fica "
                                         "obrigatório informar o Tempo Ocioso.")}),
                   Aviso::Advertencia};
        r << bloqueioProdutos();
        r << Regra{
            [](const db::DataSet& row) { return campo(row, "LIMITE_TEMPO_ESTORNO_ETIQUETA").asFloat() < 0; },
            texto({QStringLiteral("O Campo Tempo limite para estornar última etiqueta gerada, não pode ser "
                                  "menor que Zero(0)! Por favor, verifique! ")}),
            Aviso::Advertencia, controle<&Detalhe::DBEdit7>, true};
        // A reversal motive 0 names no motive.
        r << Regra{
            [](const db::DataSet& row) { return campo(row, "ID_MOTIVO_ESTORNO").asFloat() == 0; },
            texto({QStringLiteral("O Campo \"Motivo Estorno Última Pesagem\" deve ser preenchido, se o campo "
                                  "estiver vazio, ao utilizar o programa Produção e Estornar Última Pesagem "
                                  "ocorrerá problema!")}),
            Aviso::Advertencia};
        return r;
    }();
    return todas;
}

// Turns every page control above `controle` to the page that holds it.
void mostraPagina(QWidget* controle)
{
    // A QTabWidget keeps its pages inside an internal stack, so a page's grandparent, not its
    // parent, is the tab widget. Climbing to the top of the window turns nested tabs at every
    // level, from the innermost out.
    for (QWidget* w = controle; w && w->parentWidget(); w = w->parentWidget()) {
        auto* paginas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
        // indexOf makes sure that w is itself a page and not some other widget two levels below
        // the tab widget.
        if (paginas && paginas->indexOf(w) >= 0)
            paginas->setCurrentWidget(w);
    }
}

[[noreturn]] void recusa(const Regra& regra, const db::DataSet& row)
{
    const QString mensagem = regra.mensagem(row);
    switch (regra.aviso) {
    case Aviso::Caixa:
        ui::messageBox(mensagem, QStringLiteral("Atenção"), ui::MsgIcon::Warning);
        break;
    case Aviso::Advertencia:
        ui::messageDlg(mensagem, ui::MsgDlgType::Warning, ui::MsgButtons::Ok);
        break;
    case Aviso::Erro:
        ui::messageDlg(mensagem, ui::MsgDlgType::Error, ui::MsgButtons::Ok);
        break;
    }
    // The focus moves after the message. Without a detail window, or a control in the rule, the
    // message is all the user gets.
    if (F_ParametroDetalhe && regra.foco) {
        QWidget* foco = regra.foco(*F_ParametroDetalhe);
        // A control on a hidden page is not visible, so the page must turn before the focus is
        // tried.
        if (regra.mostraPagina)
            mostraPagina(foco);
        ui::focusIfPossible(foco);
    }
    // Control does not go back to the loop in VerificaParametro, which is why recusa is marked
    // noreturn and later rules are not checked.
    db::abort();
}

// The pallet-dismantling behaviour chosen in the detail window; a choice of none keeps the column.
void preencheComportamentoPallet(db::DataSet& row)
{
    // Without the detail window there is no choice to read, and the column stays as it is.
    if (!F_ParametroDetalhe)
        return;
    const QList<std::pair<QRadioButton*, QString>> escolhas = {
        {F_ParametroDetalhe->rbPermiteAlterarComportamentoSIM, QStringLiteral("S")},
        {F_ParametroDetalhe->rbPermiteAlterarComportamentoNAO, QStringLiteral("N")},
        {F_ParametroDetalhe->rbPermiteAlterarComportamentoFUNCIONARIO, QStringLiteral("P")},
    };
    for (const auto& [botao, valor] : escolhas)
        if (botao->isChecked())
            row.fieldByName(QStringLiteral("DESMONTAR_PALLET_COMP_PADRAO")).setValue(valor);
}

} // namespace

// The row must accept changes when this is called, since the last step writes to it. That step
// comes after the loop, so a refused row keeps its pallet column untouched.
void VerificaParametro(db::DataSet& DataSet)
{
    for (const Regra& regra : regras())
        if (regra.falha(DataSet))
            recusa(regra, DataSet);
    preencheComportamentoPallet(DataSet);
}

} // namespace U_ParametroRegras
