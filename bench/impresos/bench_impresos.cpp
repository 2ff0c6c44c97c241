// Times the print of every impreso, from the press of its print button to the first page of its
// preview painted: each stored impreso, every field filled, opened through its maintenance list
// as a user opens it (its window stays open, so that the same print repeats), and each blank form
// of the lists. Prints one line per impreso and a RATIO line for scripts/bench, then exits (1 when
// a print did not reach its preview).

#include "base/procedimiento.h"
#include "impresos/common/catalogoImpresos.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/salidasListados.h"
#include "platform/ui/dialogservice.h"
#include "tests/support/formularios.h"
#include "tests/support/gui.h"
#include "tests/support/todosLosFormularios.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QToolBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Veces = 20;
constexpr double Objetivo = 20; // milliseconds at the median
// What the sample practice's project 5 and its stored impresos hold.
constexpr int Arquitectos = 7;
constexpr int LineasFactura = 30;
constexpr int PersonasComunicado = 10;
const QString Selector = u"frmSeleccionarTipoCertificado"_s;

// Answers every message with its default, so that nothing waits for a user, and counts them: a
// print that shows one did not go the way a print goes.
class SinDialogos final : public platform::ui::UnattendedDialogService
{
public:
    platform::ui::Button message(QWidget*, const platform::ui::Message& mensaje) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(mensaje.text));
        ++mensajes;
        return platform::ui::dismissedAnswer(mensaje.buttons);
    }
    int openDocument(QWidget*, const QString&) override { return 0; }

    int mensajes = 0;
};

struct Tiempos
{
    double mediana = 0;
    double mejor = 0;
    double peor = 0;
};

// The print of one impreso, repeated: each run from the press that starts it to the first page
// of its preview painted. What a run leaves to the event loop (windows closed on the way) is done
// between runs, outside the time.
class Banco
{
public:
    Banco(testsupport::EntornoFormularios& entorno, SinDialogos& dialogos)
        : m_entorno(entorno)
        , m_dialogos(dialogos)
    { }

    // Times imprimir, then prints its line; a run that shows a message or no preview fails the
    // impreso.
    void medir(const QString& impreso, const QString& detalle, const std::function<void()>& imprimir)
    {
        std::vector<double> tiempos;
        const int mensajesAntes = m_dialogos.mensajes;
        for (int vez = 0; vez <= Veces; ++vez) {
            QElapsedTimer reloj;
            reloj.start();
            imprimir();
            frmVisorCrystal* vista = frmVisorCrystal::abierto(m_entorno.sesion);
            if (!vista || m_dialogos.mensajes != mensajesAntes) {
                fallo(impreso, vista ? "a message was shown" : "no preview");
                return;
            }
            vista->viewer()->grab();
            const double ms = double(reloj.nsecsElapsed()) / 1e6;
            if (vez > 0) // the first print loads the fonts and the layout
                tiempos.push_back(ms);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        std::sort(tiempos.begin(), tiempos.end());
        const Tiempos t {tiempos.at(tiempos.size() / 2), tiempos.front(), tiempos.back()};
        std::printf("%s print to first preview page, %s, %d runs: median %.1f ms, best %.1f ms, worst %.1f ms\n",
                    qPrintable(impreso), qPrintable(detalle), Veces, t.mediana, t.mejor, t.peor);
        m_ratios << u"RATIO\t%1 print to first preview page, %2\t%3\t-\t-\tunder %4 ms at the median\n"_s.arg(
            impreso, detalle, QString::number(t.mediana, 'f', 1), QString::number(Objetivo, 'f', 0));
        frmVisorCrystal::cerrarAbierto(m_entorno.sesion);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The stored impreso clave of the list of the form's menu entry, opened with its "Modificar".
    QWidget* abrirGuardado(const QString& formulario, const QString& ventana, qint32 clave)
    {
        frmBuscar* lista = m_entorno.abrirLista(formulario);
        if (!lista || !testsupport::EntornoFormularios::seleccionarFila(*lista, u"K"_s + QString::number(clave)))
            return nullptr;
        lista->cmd_Modificar->click();
        return m_entorno.ventana(ventana);
    }

    // Prints the stored impreso clave of the form's list (formulario: "A1", "B4_Propio"; codigo: its
    // code in the catalogue) from its window; opcion is the variant the end-of-works certificate's
    // chooser prints.
    void guardado(const QString& impreso, const QString& detalle, const QString& formulario, const QString& codigo,
                  qint32 clave, std::optional<int> opcion = std::nullopt)
    {
        const declaracionImpresos::Impreso* catalogo = catalogoImpresos::porCodigo(codigo);
        QWidget* ventana = catalogo ? abrirGuardado(formulario, catalogo->ventana, clave) : nullptr;
        if (!ventana) {
            fallo(impreso, "its window did not open");
            return;
        }
        medir(impreso, detalle, [&] {
            testsupport::imprimir(ventana);
            if (opcion)
                elegirVariante(*opcion);
        });
        procedimiento::cerrarVentana(ventana);
        cerrarLista();
    }

    // Prints the blank form of the form's list.
    void enBlanco(const QString& impreso, const QString& formulario, std::optional<int> opcion = std::nullopt)
    {
        frmBuscar* lista = m_entorno.abrirLista(formulario);
        if (!lista) {
            fallo(impreso, "its list did not open");
            return;
        }
        medir(impreso, u"blank form"_s, [&] {
            lista->tlb_BotoneraExportar->actions()
                .at(int(salidasListados::BotonExportar::ImpresoEnBlanco) - 1)
                ->trigger();
            if (opcion)
                elegirVariante(*opcion);
        });
        cerrarLista();
    }

    const QStringList& ratios() const { return m_ratios; }
    bool correcto() const { return m_correcto; }

private:
    void elegirVariante(int opcion)
    {
        QWidget* selector = m_entorno.ventana(Selector);
        if (!selector)
            return;
        if (auto* boton = selector->findChild<QRadioButton*>(u"opt_Impreso_%1"_s.arg(opcion)))
            boton->setChecked(true);
        testsupport::pulsar(selector, u"cmd_Imprimir"_s);
    }

    void cerrarLista()
    {
        if (QWidget* lista = m_entorno.lista())
            procedimiento::cerrarVentana(lista);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void fallo(const QString& impreso, const char* motivo)
    {
        std::printf("!! %s: %s\n", qPrintable(impreso), motivo);
        m_correcto = false;
        frmVisorCrystal::cerrarAbierto(m_entorno.sesion);
    }

    testsupport::EntornoFormularios& m_entorno;
    SinDialogos& m_dialogos;
    QStringList m_ratios;
    bool m_correcto = true;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    auto dialogos = std::make_unique<SinDialogos>();
    SinDialogos& contador = *dialogos;
    platform::ui::installDialogService(std::move(dialogos));
    const std::unique_ptr<testsupport::EntornoFormularios> practica = testsupport::practicaConTodosLosFormularios();
    testsupport::EntornoFormularios& entorno = *practica;
    Banco banco(entorno, contador);

    const QString arquitectos = u"%1 architects"_s.arg(Arquitectos);
    const QString campos = u"every field filled"_s;
    banco.guardado(u"A2"_s, u"every row filled"_s, u"A2"_s, u"A2"_s, 2);
    banco.guardado(u"A1"_s, arquitectos, u"A1"_s, u"A1"_s, 1);
    banco.guardado(u"B2"_s, campos, u"B2"_s, u"B2"_s, 2);
    banco.guardado(u"A3"_s, u"six uses"_s, u"A3"_s, u"A3"_s, 1);
    banco.guardado(u"A4"_s, campos, u"A4"_s, u"A4"_s, 1);
    banco.guardado(u"A5"_s, campos, u"A5"_s, u"A5"_s, 2);
    banco.guardado(u"CSS"_s, arquitectos, u"CSS"_s, u"CSS"_s, 1);
    const char* const variantes[]
        = {"joint", "architect alone", "legalisation, joint", "legalisation, architect alone"};
    for (int opcion = 0; opcion < 4; ++opcion)
        banco.guardado(u"CFO"_s, QString::fromUtf8(variantes[opcion]), u"CertificadoFinObra"_s, u"CFO"_s, 1, opcion);
    banco.guardado(u"B1"_s, u"%1 fee lines"_s.arg(LineasFactura), u"B1"_s, u"B1B3"_s, 1);
    banco.guardado(u"B3"_s, campos, u"B3"_s, u"B1B3"_s, 1);
    banco.guardado(u"B4"_s, u"paid by others"_s, u"B4_Ajeno"_s, u"B4_A"_s, 1);
    banco.guardado(u"B4"_s, u"own"_s, u"B4_Propio"_s, u"B4_P"_s, 2);
    banco.guardado(u"Certificado"_s, u"a long text"_s, u"Certificado"_s, u"CERTIFICADO"_s, 1);
    banco.guardado(u"CDC"_s, u"%1 people"_s.arg(PersonasComunicado), u"ComunicadoDireccionCoordinador"_s, u"CDC"_s, 1);

    // The blank forms, each from the list that prints it (both withholding certificates share one).
    const std::pair<const char*, const char*> blancos[] = {{"A1", "A1"},
                                                           {"B2", "B2"},
                                                           {"A2", "A2"},
                                                           {"A3", "A3"},
                                                           {"A4", "A4"},
                                                           {"A5", "A5"},
                                                           {"CSS", "CSS"},
                                                           {"B1", "B1"},
                                                           {"B3", "B3"},
                                                           {"B4", "B4_Ajeno"},
                                                           {"Certificado", "Certificado"},
                                                           {"CDC", "ComunicadoDireccionCoordinador"}};
    for (const auto& [impreso, formulario] : blancos)
        banco.enBlanco(QString::fromLatin1(impreso), QString::fromLatin1(formulario));
    for (int opcion = 0; opcion < 4; ++opcion)
        banco.enBlanco(u"CFO (%1)"_s.arg(QString::fromUtf8(variantes[opcion])), u"CertificadoFinObra"_s, opcion);

    for (const QString& linea : banco.ratios())
        std::printf("%s", qPrintable(linea));
    return banco.correcto() ? 0 : 1;
}
