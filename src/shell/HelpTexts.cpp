/*
 * Holds the program's help in Italian as lists of paragraphs, all written as literals. Two private
 * functions build the registry and planner texts. helpParagraphs returns one of them for its
 * topic, and for the overview it places both between an introduction and four closing paragraphs.
 * helpText joins any topic's list into one string. plannerGuideParagraphs and absenceGuideSection
 * are separate texts that helpParagraphs never includes. The accented letters in these literals
 * rely on the source being read as UTF-8.
 */
#include "shell/HelpTexts.h"

namespace solvanta {
namespace {

// The registry help has eleven paragraphs, following the screen. They cover the record's fields
// and photo, and records that are never deleted and can be mailed or checked. Then creating and
// editing with the required fields, duplicating a record, the webcam, and viewing and saving the
// photo. Then the slide show, the multi-filter search, attachments, the work log, and preview and
// print.
QStringList registryParagraphs()
{
    // Each call builds a new list, so callers may append to it or change it without affecting
    // other calls.
    return {
        QStringLiteral(
            "La scheda di ogni dipendente raccoglie, nell'ordine in cui compaiono sullo schermo, cognome e nome, "
            "sesso, data di nascita, cittadinanza, luogo di nascita, indirizzo di residenza, città, CAP, nazione, "
            "codice fiscale, stato civile, partita IVA, titolo di studio, lingue conosciute, indirizzo e-mail, "
            "telefono di casa, telefono cellulare, qualifica, reparto, disponibilità, mansioni, IBAN, data di "
            "assunzione, retribuzione e note. Accanto ai dati trova posto la foto del dipendente, in formato Jpeg "
            "o Bitmap, che viene adattata alla cornice mantenendone le proporzioni; il pulsante con la lente "
            "d'ingrandimento la mostra nelle sue dimensioni reali."),
        QStringLiteral(
            "L'anagrafica è pensata come archivio storico di tutto il personale: le schede non vengono mai "
            "cancellate, così la storia di ogni collaboratore, presente o passato, resta sempre consultabile. "
            "Dalla scheda si può scrivere un messaggio al dipendente con il pulsante accanto all'indirizzo e-mail, "
            "che apre il programma di posta predefinito, e si possono verificare il codice fiscale, la partita IVA "
            "e l'IBAN con i pulsanti posti accanto ai rispettivi campi. I nomi dei dipendenti archiviati compaiono "
            "inoltre nell'elenco di selezione dell'App Marvento, da cui si apre il planning delle ferie."),
        QStringLiteral(
            "Per inserire una nuova scheda premere Nuovo, compilare i campi, caricare la foto se la si possiede e "
            "premere Salva. Sono obbligatori cognome e nome, codice fiscale, numero di cellulare, qualifica e "
            "reparto: se uno di questi dati manca, il programma lo segnala e porta il cursore nel campo da "
            "completare. Per modificare una scheda già archiviata la si richiama con le frecce di scorrimento o "
            "con la funzione Trova, si apportano le modifiche e si preme di nuovo Salva."),
        QStringLiteral(
            "Il pulsante Duplica serve a inserire rapidamente una scheda simile a una già archiviata, per esempio "
            "quella di un collega dello stesso reparto e con la stessa qualifica. Si richiama la scheda di "
            "partenza e si preme Duplica: i dati restano sullo schermo, ma la scheda diventa nuova, senza foto e "
            "senza allegati. Si correggono i campi che cambiano e si preme Salva per aggiungerla all'archivio; la "
            "scheda di partenza resta invariata."),
        QStringLiteral(
            "Se al computer è collegata una webcam, la foto si può scattare direttamente dal programma: si preme "
            "il pulsante della webcam sotto la cornice della foto, poi Accendi webcam; quando l'inquadratura è "
            "quella giusta si preme Cattura foto e si importa l'immagine nella scheda. Infine si preme Salva per "
            "conservare la foto insieme ai dati del dipendente."),
        QStringLiteral(
            "La foto può essere vista a schermo intero e salvata su disco con gli appositi pulsanti, per esempio "
            "per ritoccarla con un programma di fotoritocco e ricaricarla poi nella scheda con Carica. Allo stesso "
            "modo si può usare una foto scattata con una fotocamera digitale: basta copiarla sul computer e "
            "caricarla con Carica."),
        QStringLiteral(
            "Il pulsante Slide Show mostra a schermo intero, una dopo l'altra, le foto di tutti i dipendenti in "
            "archivio, a intervalli di sei secondi. Dopo l'ultima foto la presentazione ricomincia dalla prima; "
            "per terminarla basta un clic in un punto qualsiasi dello schermo."),
        QStringLiteral(
            "La funzione Trova cerca le schede combinando più filtri contemporaneamente: si può chiedere, per "
            "esempio, l'elenco dei dipendenti di un certo reparto con una data qualifica, oppure di quelli "
            "disponibili in un certo giorno della settimana. L'elenco dei risultati si può stampare, e un doppio "
            "clic su una riga richiama la scheda del dipendente."),
        QStringLiteral(
            "A ogni dipendente si possono allegare fino a tre file di qualsiasi tipo, come contratti, certificati "
            "o documenti scansionati, ciascuno accompagnato da una breve descrizione. I file allegati vengono "
            "copiati nella cartella del programma e si aprono con Apri, che avvia il programma associato al tipo "
            "di documento."),
        QStringLiteral(
            "Dopo aver salvato la scheda, il pulsante Lavori svolti apre il registro delle attività del "
            "dipendente. Per ogni attività, nuova o da modificare, si indicano cinque dati: la data, il tipo di "
            "lavoro, il luogo, l'orario e il totale delle ore. Con Stampa riepilogo si ottiene il prospetto "
            "stampabile di tutti i lavori registrati."),
        QStringLiteral(
            "Ogni scheda, foto compresa, può essere visualizzata in anteprima di stampa e stampata su un foglio "
            "A4 con i pulsanti Anteprima e Stampa."),
    };
}

// The planner help has seven paragraphs. They cover opening a year for an employee, booking and
// cancelling a day with the automatic save, and booking a range of days. Then planning future
// years with the meaning of the day colours, reading the whole year at a glance and switching
// employee, the chronological summary, and the one-page landscape print.
QStringList plannerParagraphs()
{
    // This is a new list on every call, like the registry text, so the overview can append it
    // without sharing storage.
    return {
        QStringLiteral(
            "L'App Marvento tiene il planning annuale delle ferie di ogni dipendente: tutti i giorni di un anno "
            "solare in una sola schermata. Per aprirlo si indica l'anno, si sceglie il dipendente dall'elenco e "
            "si preme Apri. L'elenco mostra, in ordine alfabetico, tutti i dipendenti presenti nell'anagrafica, "
            "con il codice fiscale, il numero di cellulare e la qualifica di ciascuno."),
        QStringLiteral(
            "Per prenotare un giorno di ferie basta fare clic sul suo numero e descrivere nella finestra che si "
            "apre il tipo di assenza, per esempio ferie, permesso o malattia, quindi premere Applica e chiudi. "
            "Per annullare una prenotazione si richiama il giorno, se ne cancella il testo e si preme di nuovo "
            "Applica e chiudi. Il planning viene salvato automaticamente quando si lascia la schermata."),
        QStringLiteral(
            "Il pulsante Intervallo prenota in un colpo solo un periodo di più giorni consecutivi: si indicano il "
            "giorno e il mese di inizio e di fine e la descrizione dell'assenza, che viene assegnata a tutti i "
            "giorni compresi."),
        QStringLiteral(
            "Il planning si può compilare anche per gli anni futuri, così da programmare per tempo le ferie del "
            "personale. Sullo schermo i giorni in rosso sono giorni di ferie prenotati, quelli in viola sono "
            "giorni lavorativi."),
        QStringLiteral(
            "Con un solo sguardo si vede come sono distribuite le assenze nell'arco dell'anno, e un clic su un "
            "giorno rosso ne mostra la descrizione. Per passare a un altro dipendente si chiude il planning e lo "
            "si riapre dal menu iniziale, scegliendo il nuovo nominativo."),
        QStringLiteral(
            "Il pulsante Riepilogo elenca in ordine cronologico tutti i giorni prenotati, ciascuno con la sua "
            "descrizione; l'elenco si può consultare, cercare e stampare."),
        QStringLiteral(
            "Con i pulsanti Anteprima e Stampa il planning dell'intero anno si visualizza in anteprima e si "
            "stampa su un unico foglio in orizzontale, con il nome del dipendente e l'anno."),
    };
}

} // namespace

// Gives the heading for a topic. The registry and planner topics each get their own name, and
// every other value gets the general title.
QString helpTitle(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::Registry:
        return QStringLiteral("App Anagrafica Virudadezo");
    case HelpTopic::Planner:
        return QStringLiteral("App Marvento");
    case HelpTopic::Overview:
        // Overview leaves the switch instead of returning, so it shares the fallback below with
        // any value outside the enum's three.
        break;
    }
    // The switch has no default, so this return is reached both for Overview and for any unlisted
    // value.
    return QStringLiteral("Uno sguardo a Solvanta");
}

QStringList helpParagraphs(HelpTopic topic)
{
    // The registry and planner topics return their own lists directly. Only the overview is
    // assembled below.
    switch (topic) {
    case HelpTopic::Registry:
        return registryParagraphs();
    case HelpTopic::Planner:
        return plannerParagraphs();
    case HelpTopic::Overview:
        break;
    }
    // The overview is built in reading order: an introduction naming both parts, the full registry
    // text, the full planner text, then four closing paragraphs. That makes 1 + 11 + 7 + 4 = 23
    // paragraphs.
    QStringList paragraphs;
    paragraphs << QStringLiteral(
        "Solvanta è il programma dell'ufficio del personale: riunisce in un'unica applicazione l'anagrafica dei "
        "dipendenti, con i lavori svolti da ciascuno, e il planning annuale delle ferie. Dal menu iniziale si "
        "entra nell'App Anagrafica Virudadezo, a sinistra, o nell'App Marvento, a destra; qui di seguito sono "
        "descritte entrambe.");
    // Streaming a QStringList appends every one of its paragraphs, so the registry text appears
    // here exactly as it does under its own topic.
    paragraphs << registryParagraphs();
    paragraphs << plannerParagraphs();
    // The closing paragraphs cover, in turn: installing in a shared network folder, where a
    // planner year is edited from one workstation at a time; copying the whole folder to a drive
    // or as a backup; the access password and how to change it; and the kind of office the program
    // is meant for.
    paragraphs << QStringLiteral(
        "Solvanta può essere installato in una cartella condivisa della rete locale: in questo modo più "
        "postazioni usano gli stessi archivi. Il planning ferie di un dipendente per un anno si modifica da una "
        "postazione alla volta: chi lo apre mentre un collega lo sta usando riceve un avviso con il nome del "
        "collega e lo vede in sola lettura.");
    paragraphs << QStringLiteral(
        "Tutti i dati stanno nella cartella del programma: per usarlo da una chiavetta USB basta copiarvi "
        "l'intera cartella. La stessa copia, fatta a programma chiuso, è anche il modo più rapido per conservare "
        "una copia di sicurezza di tutti gli archivi.");
    paragraphs << QStringLiteral(
        "L'accesso al programma è protetto da una password, che l'utente può cambiare in qualsiasi momento con "
        "il pulsante Cambia password della finestra di accesso. Al primo accesso la password è girasolebianco; "
        "maiuscole e minuscole sono indifferenti.");
    paragraphs << QStringLiteral(
        "Solvanta si rivolge all'ufficio del personale di aziende di ogni tipo e dimensione, dalla piccola "
        "impresa allo studio professionale, a chi vuole tenere in ordine i dati dei collaboratori e pianificarne "
        "le ferie senza installazioni complicate né configurazioni.");
    // The list is returned by value, so each caller gets its own 23 paragraphs.
    return paragraphs;
}

QString helpText(HelpTopic topic)
{
    // Paragraphs are separated by two CR LF pairs, so each is followed by one empty line. Example:
    // "A" and "B" give "A\r\n\r\nB", and the overview's 23 paragraphs get 22 separators. A
    // one-paragraph list comes back unchanged.
    return helpParagraphs(topic).join(QStringLiteral("\r\n\r\n"));
}

// The planner guide has five paragraphs, kept apart from the topic help. They cover the vacation
// balance fields (entitled, carried over, used, remaining) and when they stay empty, and which
// bookings count as vacation and which days are never counted. Then moving through the planner
// with the keyboard, exporting the yearly balances to CSV, and the start menu's list of this
// week's absences.
QStringList plannerGuideParagraphs()
{
    // Calendario.ini, its Ferie section and the Tipologie key are named literally in the text.
    // Renaming them elsewhere would leave this guide out of date.
    return {
        QStringLiteral(
            "In basso, accanto alla riga dei suggerimenti, il planning mostra il saldo delle ferie dell'anno. In "
            "Spettanti si digitano i giorni di ferie che spettano al dipendente (per esempio 26 oppure 22,5, con "
            "al massimo un decimale). Residuo a.p. sono i giorni rimasti dall'anno precedente: se non si digita "
            "nulla il programma li calcola dal planning dell'anno prima e li mostra in grigio; un valore digitato "
            "vale solo per quell'anno, e cancellandolo si torna al valore calcolato. Usati sono i giorni "
            "lavorativi prenotati come ferie, Residui quelli che restano; Residui resta vuoto finché per l'anno non "
            "si conoscono né i giorni spettanti né un residuo dell'anno precedente. Un valore si conferma con Invio "
            "o passando a un altro campo, e viene salvato quando si esce dal planning. Se il planning di un anno "
            "non si può leggere, i numeri che ne dipendono restano vuoti e un avviso dice quale anno."),
        QStringLiteral(
            "Contano come ferie i giorni la cui descrizione comincia con ferie (Ferie, ferie estive...); malattie, "
            "permessi e le altre assenze compaiono con il loro totale nella stampa del riepilogo ma non riducono "
            "il saldo. Le tipologie che contano si possono cambiare nel file Calendario.ini, sezione Ferie, chiave "
            "Tipologie (per esempio Tipologie=Ferie;ROL). I sabati, le domeniche, le festività e le chiusure "
            "dell'ufficio hanno le caselle tratteggiate e non vengono mai contati, anche se prenotati; "
            "passando con il mouse su una festività se ne legge il nome."),
        QStringLiteral(
            "Il planning si usa anche senza mouse. All'apertura il cursore, un riquadro giallo, è sul giorno di "
            "oggi (sul primo gennaio per gli altri anni). Le frecce lo spostano di un giorno o di una settimana, "
            "Home e Fine vanno al primo e all'ultimo giorno del mese, Pagina su e Pagina giù al mese precedente "
            "e successivo. Invio o la barra spaziatrice aprono la prenotazione del giorno, come un clic; Canc "
            "cancella la prenotazione dopo una conferma. Tenendo premuto Maiuscole con le frecce si seleziona un "
            "intervallo: Invio apre allora la prenotazione per intervallo con le date già impostate. Tab passa "
            "agli altri campi e riporta al calendario."),
        QStringLiteral(
            "Dal riepilogo delle assenze, il pulsante Esporta saldi ferie salva in un file CSV, per l'anno "
            "mostrato, una riga per dipendente con i giorni spettanti, il residuo dell'anno precedente, i giorni "
            "usati e quelli residui. Una cella vuota è un numero che non si conosce: un avviso nomina i "
            "dipendenti il cui planning non si può leggere."),
        QStringLiteral(
            "Nel menu iniziale, Assenti questa settimana elenca chi è assente oggi e nei sei giorni successivi, un "
            "giorno per riga, compresi sabati, domeniche e festività: per esempio lun 14/12  Verdi Anna  Ferie, "
            "con oggi al posto del giorno della settimana per la data corrente. Un doppio clic su una riga, oppure "
            "Invio, apre il planning del dipendente per l'anno di quel giorno; chiudendolo si torna al menu, con "
            "l'elenco aggiornato."),
    };
}

// A section with a heading and five paragraphs on the monthly absence grid. They cover what each
// row and column shows, choosing the month and year and opening an employee's planner, holidays
// and office closures, the CSV export and the printed summary, and vacation expiry with the yearly
// minimum.
GuideSection absenceGuideSection()
{
    // The braced values go to GuideSection by position: the string first, then the list of
    // paragraphs. Their order has to match that type's members.
    return {
        QStringLiteral("Riepilogo assenze"),
        {
            QStringLiteral(
                "Il riepilogo delle assenze mostra in una sola griglia il mese di tutti i dipendenti. Si apre dalla "
                "schermata di selezione del planning con il pulsante Riepilogo assenze. Ogni riga è un dipendente, "
                "nell'ordine dell'elenco di selezione, e ogni colonna un giorno del mese; le schede con lo stesso "
                "codice fiscale sono la stessa persona e compaiono una volta sola. Le caselle dei giorni prenotati "
                "mostrano l'inizio della descrizione dell'assenza: passando con il mouse su una casella si leggono "
                "la descrizione completa, la data e l'eventuale festività."),
            QStringLiteral(
                "Il mese e l'anno si scelgono in alto: la griglia cambia appena si sceglie il mese o si digita la "
                "quarta cifra dell'anno. I sabati, le domeniche, le festività nazionali e le chiusure dell'ufficio "
                "sono evidenziati, e la colonna Giorni conta i giorni lavorativi prenotati da ciascun dipendente nel "
                "mese. Un doppio clic su una riga, oppure Invio, apre il planning del dipendente per quell'anno; "
                "quando lo si chiude si torna al riepilogo, aggiornato. Il riepilogo si limita a leggere i planning "
                "e non li modifica mai."),
            QStringLiteral(
                "Il pulsante Festività e chiusure elenca le festività nazionali dell'anno e permette di indicare i "
                "giorni di chiusura dell'ufficio. Per una chiusura che si ripete ogni anno, come la festa del santo "
                "patrono, bastano il giorno e il mese (19/09); per un solo giorno si indica la data completa "
                "(24/12/2026). Le chiusure vengono salvate nel file Calendario.ini solo quando si preme Salva; se nel "
                "frattempo un collega ha salvato le sue, restano sia le sue sia le proprie."),
            QStringLiteral(
                "Esporta CSV salva le assenze del mese in un file che si apre direttamente con un foglio di calcolo, "
                "pronto per il consulente paghe: una riga per ogni giorno prenotato, con dipendente, codice fiscale, "
                "qualifica, data, giorno della settimana, tipologia dell'assenza, se il giorno è lavorativo e "
                "l'eventuale festività. Anteprima e Stampa producono il prospetto del mese su un foglio A4 "
                "orizzontale, con i giorni lavorativi prenotati da ciascun dipendente per tipologia di assenza."),
            QStringLiteral(
                "Scadenze ferie mostra, per la data di riferimento indicata in alto (oggi, se non la si cambia; la "
                "griglia si aggiorna con Invio o uscendo dal campo), i giorni di ferie che restano a ogni dipendente "
                "per ciascun anno e la loro scadenza di legge: quel che resta delle ferie di un anno va goduto entro "
                "il 30 giugno del secondo anno successivo. I giorni goduti si tolgono prima dall'anno più vecchio; un "
                "Residuo a.p. digitato nel planning sostituisce quanto restava degli anni precedenti. Lo stato dice "
                "scaduto, in scadenza (entro sei mesi) o da godere; per l'anno della data di riferimento una riga "
                "avvisa se mancano giorni al minimo annuale, che si imposta nel file Calendario.ini, sezione Ferie, "
                "chiave MinimoAnnuale (10 giorni se non indicato). Le righe si possono esportare in CSV e stampare."),
        },
    };
}

} // namespace solvanta
