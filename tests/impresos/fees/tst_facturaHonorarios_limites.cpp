#include "platform/ui/textlimit.h"
#include "tests/impresos/fees/tst_facturaHonorarios.h"

using namespace pruebasFactura;

namespace {

// cuenta characters of a text a box of the fee-line dialog takes: for the concept letters with
// accents and, pasted, an emoji, which counts once (a key types one UTF-16 unit at a time), placed
// so that a cut after 250 UTF-16 units would split one in two; for the amount a whole number of
// leading zeros, so that its first characters still read as one.
QString texto(int cuenta, bool importe, bool pegado)
{
    if (importe)
        return QString(cuenta - 3, u'0') + u"125"_s;
    const QStringList letras {u"Á"_s, u"b"_s, u"ñ"_s, pegado ? u"😀"_s : u"c"_s, u"d"_s, u"é"_s, u"F"_s};
    QString resultado;
    for (int i = 0; i < cuenta; ++i)
        resultado += letras.at((i + 2) % letras.size());
    return resultado;
}

} // namespace

void TestFacturaHonorarios::dialogo_cajaLimitada_filaIgualALaCaja_data()
{
    QTest::addColumn<QString>("caja");
    QTest::addColumn<int>("limite");
    QTest::addColumn<bool>("pegar");
    QTest::newRow("concept, teclear uno más") << u"txt_Concepto"_s << 250 << false;
    QTest::newRow("concept, pegar el doble") << u"txt_Concepto"_s << 250 << true;
    // A pasted amount is never cut into another figure: a longer one stays whole and is refused on
    // accepting the line (dialogo_pegado).
    QTest::newRow("amount, teclear uno más") << u"txt_Importe"_s << 20 << false;
}

// What a limited box of the fee-line dialog shows is what the invoice stores: typing one character
// past the limit and pasting a text twice the limit leave the box at its limit, and the accepted
// line, in the fee list and in the stored invoice, holds the box's text.
void TestFacturaHonorarios::dialogo_cajaLimitada_filaIgualALaCaja()
{
    QFETCH(QString, caja);
    QFETCH(int, limite);
    QFETCH(bool, pegar);
    ScopedDialogs dialogos;
    QPointer<frmDatosImpreso_B1_B3_B4> ventana = nuevaRellena();
    QVERIFY(ventana);
    QTest::mouseClick(ventana->fra_2->cmd_Anadir, Qt::LeftButton);
    frmAddModDetalleFacturaHonorarios* dialogo = dialogoAbierto();
    QVERIFY(dialogo);
    pulsarTeclas(dialogo->txt_Concepto, u"Estudio"_s);
    dialogo->txt_Importe->setFocus();
    pulsarTeclas(dialogo->txt_Importe, u"100"_s);

    const bool importe = caja == u"txt_Importe"_s;
    QWidget* editada = importe ? static_cast<QWidget*>(dialogo->txt_Importe) : dialogo->txt_Concepto;
    editada->setFocus();
    QMetaObject::invokeMethod(editada, "selectAll");
    const QString escrito = texto(pegar ? 2 * limite : limite + 1, importe, pegar);
    if (pegar) {
        QGuiApplication::clipboard()->setText(escrito);
        QMetaObject::invokeMethod(editada, "paste");
    } else {
        pulsarTeclas(editada, escrito);
    }
    const QString mostrado = testsupport::texto(dialogo, caja);
    QCOMPARE(mostrado, platform::ui::leftCharacters(escrito, limite));
    QCOMPARE(platform::ui::characterCount(mostrado), limite);

    QTest::mouseClick(dialogo->cmd_Aceptar, Qt::LeftButton);
    QTRY_VERIFY(!dialogoAbierto());
    QCOMPARE(lineas(ventana), 3);
    const std::optional<Importe> cantidad = Importe::leer(importe ? mostrado : u"100"_s);
    QVERIFY(cantidad);
    QCOMPARE(celda(ventana, 2, 0), importe ? u"Estudio"_s : mostrado);
    QCOMPARE(celda(ventana, 2, 1), cantidad->formatear());

    ventana->tlb_BotoneraImprimir_ButtonClick();
    QVERIFY(dialogos->verifyAllConsumed());
    QTRY_VERIFY(!ventana);
    const Rows guardadas
        = m_entorno->consultar(u"SELECT Concepto, Importe FROM Detalle_Factura_Honorarios ORDER BY Id"_s);
    QCOMPARE(guardadas.size(), 3);
    QCOMPARE(guardadas.last().text(u"Concepto"_s), importe ? u"Estudio"_s : mostrado);
    QCOMPARE(Importe::guardado(guardadas.last().value(u"Importe"_s)), cantidad);
}
