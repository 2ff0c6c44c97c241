/*
 * Checks what the pick list gives to the window that asked, and whether it closes afterwards. Some
 * tests work the window itself, through cmd_Seleccionar or the mouse, and compare the text
 * gathered by a Pide. Others go round the window: they call devolucionSeleccion::entregar
 * directly, with rows read from the database or built by hand, and compare typed values. An
 * accepted delivery closes the list, while a refusal, an error, an empty list or the lack of a
 * receiver leaves it open. The expected names, dates and amounts are those of the data in the
 * shared test environment, so a change there has to be carried over here.
 */
#include "base/sesion.h"
#include "lists/consultaListas.h"
#include "lists/devolucionSeleccion.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "tests/lists/tst_frmBuscarSeleccionar.h"
#include "tests/support/clavesLista.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

using namespace pruebasSeleccionar;

// The expected texts are compared whole, blanks included. A person without a number has two blanks
// between "no." and "NIF", and the cost KC2 ends in a blank; trimming either makes its row fail.
void TestBuscarSeleccionar::entrega_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<QString>("fila");
    QTest::addColumn<QString>("recibido");

    QTest::newRow("project with both dates") << TipoLista::Proyectos << "K2"
                                             << "project 2 'Reforma de ÁTICO' visa 31/01/2008 end 05/03/2008";
    QTest::newRow("project with its visa date only") << TipoLista::Proyectos << "K1"
                                                     << "project 1 'Vivienda unifamiliar' visa 05/03/2004 end -";
    QTest::newRow("project without dates") << TipoLista::Proyectos << "K3"
                                           << "project 3 'Nave 50% industrial' visa - end -";
    QTest::newRow("architect") << TipoLista::Arquitectos << "K1"
                               << "AR 1 'José MUÑOZ García' no. 123 NIF 12345678Z";
    QTest::newRow("company, no trailing blank") << TipoLista::Arquitectos << "K3"
                                                << "AR 3 'Estudio 100% Arquitectura' no. 45 NIF B12345674";
    QTest::newRow("hostile name as it stands") << TipoLista::Arquitectos << "K5"
                                               << "AR 5 'Robert'); DROP TABLE OTROS;-- Tables' no. 99 NIF 22222222J";
    QTest::newRow("settings person") << TipoLista::ArquitectosSimple << "K2"
                                     << "AR 2 'ana o'neill' no. 12 NIF X1234567L";
    QTest::newRow("coordinator") << TipoLista::CoordinadorSS << "K1"
                                 << "AR 1 'José MUÑOZ García' no. 123 NIF 12345678Z";
    QTest::newRow("technical architect") << TipoLista::Aparejadores << "K6"
                                         << "AT 6 'Lucía Núñez' no. 300 NIF 33333333P";
    QTest::newRow("contractor") << TipoLista::Contratistas << "K9"
                                << "CO 9 'Obras García e Hijos' no.  NIF B88888888";
    QTest::newRow("client") << TipoLista::Clientes << "K1"
                            << "CL 1 'María Muñoz' no.  NIF 44444444A";
    QTest::newRow("client without surname") << TipoLista::Clientes << "K3"
                                            << "CL 3 'Pedro' no.  NIF 123456";
    QTest::newRow("reference cost") << TipoLista::Costes << "KC1"
                                    << "cost 'Unifamiliar aislada' Ct 1,50 Cc 1,25";
    QTest::newRow("cost without Cc") << TipoLista::Costes << "KC2"
                                     << "cost 'Nave' Ct 0,80 Cc ";
    QTest::newRow("cost with thousands") << TipoLista::Costes << "KC10"
                                         << "cost 'Local_comercial' Ct 1.234,50 Cc 1,00";
}

void TestBuscarSeleccionar::entrega()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(QString, fila);
    QFETCH(QString, recibido);

    ScopedDialogs dialogos;
    Pide pide;
    // The receiver has to be of the kind the list type delivers: projects, costs, and a person for
    // the other types in the table. A mismatch is an error, as
    // entregaQueElPropietarioNoLeeEsUnError shows.
    const seleccion::Receptor receptor = tipoLista == TipoLista::Proyectos ? pide.proyecto()
        : tipoLista == TipoLista::Costes                                   ? pide.coste()
                                                                           : pide.persona();
    frmBuscarSeleccionar* lista = abrirLista(tipoLista, {}, 0, receptor);
    elegir(lista, fila);
    lista->cmd_Seleccionar->click();

    // Comparing with a list of one entry checks the text and also that the receiver ran exactly
    // once.
    QCOMPARE(pide.recibido, QStringList {recibido});
    QVERIFY(!abierta());
    // The hand-back may need the database, but must not leave the session's connection open behind
    // it.
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    QVERIFY(dialogos->verifyAllConsumed());
}

namespace {

// What a hand-back gave, typed, whichever kind it was.
struct Recibidos
{
    QList<seleccion::Proyecto> proyectos;
    QList<seleccion::Persona> personas;
    QList<seleccion::Coste> costes;
};

// The row of the list type whose column (by name) holds valor, handed back from rows read with the
// list type's columns in the given order.
void entregarFila(Sesion& sesion, TipoLista tipoLista, const QStringList& columnas, const QString& columna,
                  const ValorLista& valor, QObject* ventana, Recibidos& recibidos)
{
    // The definition is copied, so the column order can be changed for this one read.
    consultaListas::DefinicionLista lista = *consultaListas::definiciones(sesion.partes()).definicion(tipoLista);
    lista.columnas = columnas;
    const FilasLista filas = sesion.conConexion(
        [&](platform::db::Connection& conexion) { return consultaListas::leer(conexion, lista, 0, {}); });
    std::optional<FilaLista> elegida;
    // The position of the column is looked up in the same order the rows were read with, so the
    // search works for reversed columns too. The loop does not stop at a match: if two rows held
    // valor the last would win, so the data tables need values that pick out a single row.
    for (int i = 0; i < filas.numero(); ++i) {
        if (filas.valor(i, consultaListas::posicionDe(columnas, columna)) == valor)
            elegida = filas.fila(i);
    }
    // A failed check leaves only this helper, and the calling test goes on. Its later check for
    // two deliveries then fails as well, before it reads the first or last element.
    QVERIFY(elegida);
    // These handlers return nothing, unlike those of Pide, which answer Aceptada or Rechazada; the
    // receiver can be built from either form. They write into recibidos, which belongs to the
    // caller and outlives this function.
    seleccion::Receptor receptor;
    if (tipoLista == TipoLista::Proyectos)
        receptor = seleccion::Receptor::con<seleccion::Proyecto>(
            ventana, [&](const seleccion::Proyecto& p) { recibidos.proyectos.append(p); });
    else if (tipoLista == TipoLista::Costes)
        receptor = seleccion::Receptor::con<seleccion::Coste>(
            ventana, [&](const seleccion::Coste& c) { recibidos.costes.append(c); });
    else
        receptor = seleccion::Receptor::con<seleccion::Persona>(
            ventana, [&](const seleccion::Persona& p) { recibidos.personas.append(p); });
    // The column names travel with the row in the order it was read, which is what lets its values
    // be found by name.
    devolucionSeleccion::entregar(receptor, {tipoLista, columnas, elegida, {}, lista.devolucion});
}

} // namespace

// Rows are found here by the value of a named column and not by list key: the cost chosen as KC1
// in entrega is C1 in this table.
void TestBuscarSeleccionar::entregaPorNombreDeColumna_data()
{
    QTest::addColumn<TipoLista>("tipoLista");
    QTest::addColumn<QString>("columna");
    QTest::addColumn<QString>("valor");

    QTest::newRow("project with both dates") << TipoLista::Proyectos << u"EXPNUM"_s << u"2008/010"_s;
    QTest::newRow("project without an end date") << TipoLista::Proyectos << u"EXPNUM"_s << u"2004/001"_s;
    QTest::newRow("architect") << TipoLista::Arquitectos << u"NIF"_s << u"12345678Z"_s;
    QTest::newRow("client without surname") << TipoLista::Clientes << u"NIF"_s << u"123456"_s;
    QTest::newRow("reference cost") << TipoLista::Costes << u"CODIGO"_s << u"C1"_s;
    QTest::newRow("cost of thousands, no Cc decimals") << TipoLista::Costes << u"CODIGO"_s << u"C10"_s;
    QTest::newRow("cost without Cc") << TipoLista::Costes << u"CODIGO"_s << u"C2"_s;
}

// A row handed to a receiver of a kind its list's owner does not read (a reference cost to a
// person slot) is refused as an error: nothing is made up from the row's columns.
void TestBuscarSeleccionar::entregaQueElPropietarioNoLeeEsUnError()
{
    const consultaListas::DefinicionLista costes
        = *consultaListas::definiciones(m_entorno->sesion.partes()).definicion(TipoLista::Costes);
    FilaLista fila;
    // The row has a code and as many values as the list has columns, so the refusal cannot be put
    // down to an incomplete row; only the kind of receiver is wrong.
    fila.codigo = 1;
    for (qsizetype i = 0; i < costes.columnas.size(); ++i)
        fila.valores.append(u"C1"_s);
    QObject ventana;
    QList<seleccion::Persona> recibidas;
    const seleccion::Receptor receptor = seleccion::Receptor::con<seleccion::Persona>(
        &ventana, [&recibidas](const seleccion::Persona& p) { recibidas.append(p); });
    QVERIFY_THROWS_EXCEPTION(
        platform::Error,
        devolucionSeleccion::entregar(receptor, {TipoLista::Costes, costes.columnas, fila, {}, costes.devolucion}));
    // The error has to come before the handler runs, so no half-filled person reaches the window.
    QVERIFY(recibidas.isEmpty());
}

void TestBuscarSeleccionar::entregaPorNombreDeColumna()
{
    QFETCH(TipoLista, tipoLista);
    QFETCH(QString, columna);
    QFETCH(QString, valor);

    // The same row handed back from rows read with the columns as the list shows them and in
    // reverse order: the values are the same, typed, read by their columns' names.
    const QStringList columnas
        = consultaListas::definiciones(m_entorno->sesion.partes()).definicion(tipoLista)->columnas;
    QStringList invertidas = columnas;
    std::reverse(invertidas.begin(), invertidas.end());
    QObject ventana;
    // Both deliveries are gathered in the same place, so exactly two values must arrive: the first
    // from the columns as shown, the last from the reversed ones.
    Recibidos recibidos;
    entregarFila(m_entorno->sesion, tipoLista, columnas, columna, valor, &ventana, recibidos);
    entregarFila(m_entorno->sesion, tipoLista, invertidas, columna, valor, &ventana, recibidos);

    if (tipoLista == TipoLista::Proyectos) {
        QCOMPARE(recibidos.proyectos.size(), 2);
        // The table has two projects, so one flag chooses between their expected values: 2008/010
        // is project 2 and 2004/001 is project 1. A third project row would need more than this
        // flag.
        const bool reforma = valor == u"2008/010"_s;
        for (const seleccion::Proyecto& p : std::as_const(recibidos.proyectos)) {
            QCOMPARE(p.codigo, reforma ? 2 : 1);
            QCOMPARE(p.titulo, reforma ? u"Reforma de ÁTICO"_s : u"Vivienda unifamiliar"_s);
            QCOMPARE(p.fechaVisado, std::optional(reforma ? QDate(2008, 1, 31) : QDate(2004, 3, 5)));
            // Project 1 has no end date, which must arrive as an empty optional and not as some
            // default date.
            QCOMPARE(p.fechaFinObra, reforma ? std::optional(QDate(2008, 3, 5)) : std::nullopt);
        }
    } else if (tipoLista == TipoLista::Costes) {
        QCOMPARE(recibidos.costes.size(), 2);
        // Amounts are given in cents: 123450 stands for 1.234,50 and 125 for 1,25. The missing Cc
        // of C2 must arrive empty, since a zero would be a different answer.
        const std::map<QString, std::pair<std::optional<Importe>, std::optional<Importe>>> cifras = {
            {u"C1"_s, {Importe::deCentimos(150), Importe::deCentimos(125)}},
            {u"C10"_s, {Importe::deCentimos(123450), Importe::deCentimos(100)}},
            {u"C2"_s, {Importe::deCentimos(80), std::nullopt}},
        };
        for (const seleccion::Coste& c : std::as_const(recibidos.costes)) {
            // Holds for C2 as well: one missing amount does not make it a cost without amounts.
            QVERIFY(c.conImportes);
            QCOMPARE(c.ct, cifras.at(valor).first);
            QCOMPARE(c.cc, cifras.at(valor).second);
        }
        // The description is only compared between the two reads; its actual text is checked in
        // entrega.
        QCOMPARE(recibidos.costes.first().descripcion, recibidos.costes.last().descripcion);
    } else {
        QCOMPARE(recibidos.personas.size(), 2);
        // The first person is compared with fixed values and the loop below then holds both to it.
        // Fields with no fixed value here, such as domicilio or provincia, are only required to be
        // the same in either column order.
        const seleccion::Persona& una = recibidos.personas.first();
        const seleccion::Persona& otra = recibidos.personas.last();
        const bool arquitecto = tipoLista == TipoLista::Arquitectos;
        // The outer parentheses are needed: without them the preprocessor would split the macro's
        // argument at the comma inside the braces.
        QCOMPARE(una.referencia,
                 (ReferenciaPersona {arquitecto ? TipoPersona::Arquitecto : TipoPersona::Cliente, arquitecto ? 1 : 3}));
        QCOMPARE(una.nombre, arquitecto ? u"José MUÑOZ García"_s : u"Pedro"_s);
        QCOMPARE(una.numeroColegiado, arquitecto ? std::optional<qint64>(123) : std::nullopt);
        QCOMPARE(una.nif, valor);
        for (const seleccion::Persona& p : {una, otra}) {
            QCOMPARE(p.referencia, una.referencia);
            QCOMPARE(p.nombre, una.nombre);
            QCOMPARE(p.numeroColegiado, una.numeroColegiado);
            QCOMPARE(p.nombrePropio, una.nombrePropio);
            QCOMPARE(p.apellidos, una.apellidos);
            QCOMPARE(p.nif, una.nif);
            QCOMPARE(p.domicilio, una.domicilio);
            QCOMPARE(p.municipio, una.municipio);
            QCOMPARE(p.provincia, una.provincia);
        }
    }
}

void TestBuscarSeleccionar::ventanaCerradaNoRecibeNada()
{
    ScopedDialogs dialogos;
    auto pide = std::make_unique<Pide>();
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Proyectos, {}, 0, pide->proyecto());
    // The asking window is destroyed while the list is still open. The handler captured a pointer
    // to it, so the click must find the receiver's owner gone and not run the handler at all.
    pide.reset();
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    // Nothing is handed anywhere, and the pick list has nothing more to serve.
    QVERIFY(!abierta());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::marcadas()
{
    // The ticked rows in the order of the list, whatever the order they were ticked in.
    Pide pide;
    frmBuscarSeleccionar* lista
        = abrirLista(TipoLista::ArquitectosAutores, OrigenSeleccion::ProyectoAutor, 0, pide.personas());
    QVERIFY(lista->conCasillas());
    // K1 is ticked and unticked again, so its absence from the result shows that unticking counts.
    // K2 is ticked before K10, yet 10 comes back first because its row stands higher in the list.
    lista->modelo().marcar(testsupport::posicionDeClave(lista->modelo(), QStringLiteral("K1")), true);
    lista->modelo().marcar(testsupport::posicionDeClave(lista->modelo(), QStringLiteral("K1")), false);
    lista->modelo().marcar(testsupport::posicionDeClave(lista->modelo(), QStringLiteral("K2")), true);
    lista->modelo().marcar(testsupport::posicionDeClave(lista->modelo(), QStringLiteral("K10")), true);
    // A selected row that is not ticked is not handed back.
    elegir(lista, QStringLiteral("K3"));
    lista->cmd_Seleccionar->click();
    // takeLast removes the entry it compares, which leaves recibido empty for the next list. The
    // last check of this test compares the whole of recibido and depends on that.
    QCOMPARE(pide.recibido.takeLast(),
             QStringLiteral("AR 10 'Ángel Álvarez' no. 500 NIF 99999999R | AR 2 'ana o'neill' no. 12 NIF X1234567L"));
    QVERIFY(!abierta());

    lista = abrirLista(TipoLista::Contratistas, OrigenSeleccion::ProyectoConstructor, 0, pide.personas());
    for (const char* clave : {"K9", "K8"})
        lista->modelo().marcar(testsupport::posicionDeClave(lista->modelo(), QString::fromLatin1(clave)), true);
    lista->cmd_Seleccionar->click();
    QCOMPARE(pide.recibido.takeLast(),
             QStringLiteral("CO 8 'Construcciones Ñandú' no.  NIF B99999999 | CO 9 'Obras "
                            "García e Hijos' no.  NIF B88888888"));

    // No row ticked hands back nobody.
    lista = abrirLista(TipoLista::Aparejadores, OrigenSeleccion::ProyectoAparejador, 0, pide.personas());
    QVERIFY(lista->conCasillas());
    lista->cmd_Seleccionar->click();
    // One empty entry means that the receiver was called with no persons. If it had not been
    // called, recibido would have no entries at all.
    QCOMPARE(pide.recibido, QStringList {QString()});
    QVERIFY(!abierta());
}

void TestBuscarSeleccionar::rechazada()
{
    // A window that refuses the person (already in its list) keeps the pick list open with its
    // selection, for another choice.
    ScopedDialogs dialogos;
    Pide pide;
    pide.respuesta = seleccion::Respuesta::Rechazada;
    frmBuscarSeleccionar* lista
        = abrirLista(TipoLista::Arquitectos, OrigenSeleccion::ProyectoArquitecto, 0, pide.persona());
    elegir(lista, QStringLiteral("K2"));
    lista->cmd_Seleccionar->click();
    // Pide notes the person before it answers, so a refused delivery counts too: one entry after
    // the refusal, two after the accepted choice further down.
    QCOMPARE(pide.recibido.size(), 1);
    QCOMPARE(abierta(), lista);
    QCOMPARE(lista->modelo().fila(lista->lvw_Resultados->currentIndex().row()).codigo, std::optional<qint64>(2));

    // The list still holds the receiver it was opened with; the new answer takes effect because
    // the handler reads respuesta when it runs.
    pide.respuesta = seleccion::Respuesta::Aceptada;
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    QCOMPARE(pide.recibido.size(), 2);
    QVERIFY(!abierta());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::listaVaciaOSinFilaElegida()
{
    ScopedDialogs dialogos;
    Pide pide;
    // A filled list with no row chosen by the user hands back its current row, the first after
    // the search.
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Proyectos, {}, 0, pide.proyecto());
    // Clearing the selection removes the highlight but leaves the view's current index in place,
    // and that is the row handed back.
    lista->lvw_Resultados->clearSelection();
    lista->cmd_Seleccionar->click();
    QCOMPARE(pide.recibido.size(), 1);
    // The blank after the code matters: without it "project 1" would also match the start of
    // "project 10". If the first row had no code, -1 would make the comparison fail instead of
    // reading an empty optional.
    QVERIFY(pide.recibido.first().startsWith(
        QStringLiteral("project %1 ").arg(lista->modelo().fila(0).codigo.value_or(-1))));
    QVERIFY(dialogos->shown().isEmpty());

    // A search that empties the list leaves nothing to select, and says so.
    lista = abrirLista(TipoLista::Proyectos, {}, 0, pide.proyecto());
    pide.recibido.clear();
    lista->cbo_CampoBusqueda->setCurrentIndex(2);
    lista->msk_ValorBusqueda->setText(QStringLiteral("nada"));
    // Each expected message is registered before the action that raises it, because the dialog is
    // shown and answered during that action.
    dialogos->expectMessage(Button::Ok, QStringLiteral("No se han encontrado datos"));
    QVERIFY(triggerAction(lista, QStringLiteral("tlb_BotoneraBuscar_1")));
    QVERIFY(!lista->cmd_Seleccionar->isEnabled());
    dialogos->expectMessage(Button::Ok, QStringLiteral("No hay ningún registro en la lista"));
    // A click on a disabled button does nothing in Qt, so the button is enabled by hand to reach
    // the check for an empty list behind it.
    lista->cmd_Seleccionar->setEnabled(true);
    lista->cmd_Seleccionar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QCOMPARE(dialogos->shown().last().title, QStringLiteral("Aviso"));
    QVERIFY(pide.recibido.isEmpty());
    QCOMPARE(abierta(), lista);
}

void TestBuscarSeleccionar::dobleClic()
{
    Pide pide;
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Proyectos, {}, 0, pide.proyecto());
    QTreeView* vista = lista->lvw_Resultados;
    const QModelIndex celda
        = lista->modelo().index(testsupport::posicionDeClave(lista->modelo(), QStringLiteral("K4")), 1);
    // visualRect gives viewport coordinates, so the mouse events below go to the viewport and not
    // to the view itself.
    const QPoint punto = vista->visualRect(celda).center();
    // A plain click comes first, as with a real mouse: the view accepts a double click on an item
    // it has already seen pressed. That first click must not hand anything back, or recibido would
    // hold more than one entry.
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QCOMPARE(pide.recibido, QStringList {QStringLiteral("project 4 'Local' visa 31/12/2012 end -")});
    QVERIFY(!abierta());

    // In the lists with check boxes a double click hands nothing back.
    lista = abrirLista(TipoLista::ArquitectosAutores, OrigenSeleccion::ProyectoAutor, 0, pide.personas());
    const QModelIndex otra = lista->modelo().index(0, 2);
    QTest::mouseClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {},
                      lista->lvw_Resultados->visualRect(otra).center());
    QTest::mouseDClick(lista->lvw_Resultados->viewport(), Qt::LeftButton, {},
                       lista->lvw_Resultados->visualRect(otra).center());
    QCOMPARE(abierta(), lista);
    // The single entry is the project from the first half of the test, so the double click added
    // nothing.
    QCOMPARE(pide.recibido.size(), 1);
}

void TestBuscarSeleccionar::sinReceptor()
{
    ScopedDialogs dialogos;
    // Opened by no window that takes a choice: nothing is handed anywhere and the list stays open.
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Proyectos);
    elegir(lista, QStringLiteral("K1"));
    lista->cmd_Seleccionar->click();
    // With no receiver there is nobody to accept the choice, so the list does not close as it does
    // in ventanaCerradaNoRecibeNada, where a receiver was given and its window has gone.
    QCOMPARE(abierta(), lista);
    QVERIFY(!m_entorno->sesion.conexion().isOpen());
    QVERIFY(dialogos->verifyAllConsumed());
}

void TestBuscarSeleccionar::claveQueNoEsCodigoSeRegistra()
{
    ScopedDialogs dialogos;
    Pide pide;
    // A row whose key is no code: the error is logged and shown, nothing is handed back, and the
    // pick list stays open.
    frmBuscarSeleccionar* lista = abrirLista(TipoLista::Proyectos, {}, 0, pide.proyecto());
    // The row goes straight into the model, with no code and only two values, so the database
    // needs no such record. It is then found under KX1, the letter K followed by its first value.
    lista->modelo().agregarFila({std::nullopt, {QStringLiteral("X1"), QStringLiteral("Sin código")}});
    elegir(lista, QStringLiteral("KX1"));
    // The message names the procedure and the log, read below, names the form; together they show
    // that the error was reported to the user and also written down.
    dialogos->expectMessage(Button::Ok, QStringLiteral("Procedimiento: realizarOperacion"));
    lista->cmd_Seleccionar->click();
    QVERIFY(dialogos->verifyAllConsumed());
    QVERIFY(pide.recibido.isEmpty());
    QCOMPARE(abierta(), lista);
    // The log is searched for the form's name and not compared whole, so other text around the
    // entry does not matter.
    QFile log(m_entorno->programa.filePath(QStringLiteral("Logs/Log.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Formulario: frmBuscarSeleccionar")));
}
