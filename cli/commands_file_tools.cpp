// The file tools: classifying a file into category files, a sorted copy, merging files.
#include <iostream>

#include "classify/file_tools/file_classifier.h"
#include "classify/file_tools/file_merge.h"
#include "classify/file_tools/sorted_copy.h"
#include "cli/command_table.h"
#include "cli/file_tool_output.h"
#include "cli/game_file.h"

namespace {

// Maps the --lang code to the name stored in classifier.Language; any other code throws a
// UsageError.
std::string LanguageName(const std::string& code) {
    if (code == "es") return "Castellano";
    if (code == "en") return "English";
    if (code == "it") return "Italiano";
    throw cli::UsageError("--lang takes es, en or it, not \"" + code + "\"");
}

// args[0] is the kind and args[1] the file; options follow from args[2].
int runClassify(const cli::Args& args) {
    if (args.size() < 2) throw cli::UsageError("classify takes a kind and a PGN file");
    TFileClassifier classifier;
    if (!ClassifyKindFromName(args[0], classifier.Kind))
        throw cli::UsageError("unknown kind \"" + args[0] +
                              "\" (0-8 or eco, opening, eco-opening, eco-variation, nic, nic-opening, event, year, players)");
    // Options are read in pairs from index 2, so a lone last option throws. For "eco g.pgn
    // --lang": i = 2, and 3 >= 3 gives "--lang needs a value". A repeated option keeps its last
    // value.
    for (std::size_t i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) throw cli::UsageError(args[i] + " needs a value");
        if (args[i] == "--lang") classifier.Language = LanguageName(args[i + 1]);
        else if (args[i] == "--into") classifier.DocumentsFolder = args[i + 1];
        else throw cli::UsageError("unknown option " + args[i]);
    }
    // Without --into, the files go below cli::DefaultDocumentsFolder().
    if (classifier.DocumentsFolder.empty()) classifier.DocumentsFolder = cli::DefaultDocumentsFolder();
    classifier.OnProgress = cli::TerminalProgress("classify");
    // FinishAndReport turns the classifier's result into the exit code.
    return cli::FinishAndReport(classifier.Run(args[1]));
}

// Takes exactly three arguments and no options.
int runSort(const cli::Args& args) {
    if (args.size() != 3) throw cli::UsageError("sort takes a key, a PGN file and a target file");
    // Zero-initialised, then filled by SortKeyFromName when the name is known.
    TSortKey key{};
    if (!SortKeyFromName(args[0], key)) throw cli::UsageError("unknown sort key \"" + args[0] + "\"");
    TGameList list;
    cli::OpenGameListToRead(list, args[1]);
    return cli::FinishAndReport(WriteSortedCopy(list, key, args[2], cli::TerminalProgress("sort")));
}

// --skip-duplicates may stand anywhere. The first non-option argument is the target and the rest
// are the sources.
int runMerge(const cli::Args& args) {
    std::vector<std::string> files;
    bool skipDuplicates = false;
    for (const std::string& arg : args) {
        if (arg == "--skip-duplicates") skipDuplicates = true;
        else if (arg.starts_with("--")) throw cli::UsageError("unknown option " + arg);
        else files.push_back(arg);
    }
    // A target and at least one source are needed.
    if (files.size() < 2) throw cli::UsageError("merge takes a target file and at least one PGN file");
    const std::vector<std::string> sources(files.begin() + 1, files.end());
    // The third argument of MergeFiles is passed as {}, its value-initialised default.
    return cli::FinishAndReport(MergeFiles(sources, files[0], {}, cli::TerminalProgress("merge"), skipDuplicates));
}

const cli::CommandRegistration classify(
    "classify", {"classify KIND FILE [--lang es|en|it] [--into DIR]",
                 "file every game into category files below DIR (default: the documents folder + Veltrano); "
                 "KIND: 0-8 or eco, opening, eco-opening, eco-variation, nic, nic-opening, event, year, players",
                 runClassify});
const cli::CommandRegistration sort(
    "sort", {"sort KEY FILE TARGET", "append the games of FILE to TARGET in the order of a sort key", runSort});
const cli::CommandRegistration merge(
    "merge", {"merge TARGET FILE... [--skip-duplicates]",
              "append every game of the files to TARGET, rewritten in normalised PGN; --skip-duplicates leaves out "
              "the games TARGET or the files already hold (see duplicates)",
              runMerge});

}  // namespace
