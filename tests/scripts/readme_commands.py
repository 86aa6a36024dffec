#!/usr/bin/env python3
"""Checks the commands the README's opening and its Commands section tell a person to type.

Each `scripts/NAME ...` named there must be a script of the checkout that a person can run, and
every option and word it is shown with must be one that script takes: an option of its own (as
its argument parsing names it), a word of its own (a build kind), or, past a lone `--` or where
the script hands the rest on, an option of the program it hands them to (the app's --help, or
ctest's). Placeholders in capitals and "[ctest options]" stand for what a person fills in.

usage: readme_commands.py README SCRIPTS_DIR APP
"""
import os
import re
import subprocess
import sys

# Where a script hands the words it does not take itself.
HANDS_ON = {"test": "ctest", "run": "app"}


def commands_part(readme):
    lines = readme.split("\n")
    end = len(lines)
    seen_commands = False
    for i, line in enumerate(lines):
        if line.startswith("## "):
            if seen_commands:
                end = i
                break
            seen_commands = line.strip() == "## Commands"
    return "\n".join(lines[:end])


def shown_commands(text):
    flat = re.sub(r"\n\s*", " ", text)
    found = re.findall(r"`(scripts/[^`]+)`", flat)
    # The opening block: indented command lines with a comment after them.
    found += re.findall(r"^ {4}(scripts/\S+(?: [^#\n]*?)?)\s*(?:#|$)", text, re.M)
    return [f.strip() for f in found]


def words_of(command):
    # "[--release|--tsan]" offers each; "[TARGET...]" is a placeholder.
    words = []
    for token in command.split()[1:]:
        for word in token.strip("[]").split("|"):
            if word:
                words.append(word)
    return words


def is_placeholder(word):
    return word.rstrip(".") .isupper() or word in ("ctest", "options", "targets", "S", "N", "K") or \
        re.fullmatch(r"[A-Z0-9_.\-]+(\.png)?", word) is not None or word.endswith(".png")


def main():
    readme_path, scripts_dir, app = sys.argv[1:4]
    with open(readme_path, encoding="utf-8") as f:
        part = commands_part(f.read())
    helps = {}

    def help_of(program):
        if program not in helps:
            argv = [app, "--help"] if program == "app" else ["ctest", "--help"]
            done = subprocess.run(argv, capture_output=True, text=True, timeout=60)
            helps[program] = done.stdout + done.stderr
        return helps[program]

    faults = []
    commands = shown_commands(part)
    # A command broken apart ("scripts / test-- release") is one a person cannot type either.
    for span in re.findall(r"`([^`]*)`", re.sub(r"\n\s*", " ", part)):
        if re.search(r"\bscripts\b", span) and not re.match(r"scripts/[a-z-]+( |$)", span.strip()):
            faults.append(f"`{span}`: not a command as a person types it")
    if not commands:
        faults.append("no scripts/ command found in the README's opening or its Commands section")
    for command in commands:
        name = command.split()[0][len("scripts/"):]
        path = os.path.join(scripts_dir, name)
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            faults.append(f"`{command}`: there is no runnable scripts/{name}")
            continue
        with open(path, encoding="utf-8") as f:
            script = f.read()
        handed = False
        for word in words_of(command):
            if word == "--":
                handed = True
                continue
            if is_placeholder(word):
                continue
            own = re.search(r"(^|[\s\"'(|])" + re.escape(word) + r"($|[\s\"')|])", script, re.M) is not None
            if own and not handed:
                continue
            program = HANDS_ON.get(name) if (handed or word.startswith("-")) else None
            if program and re.search(r"(^|\s)" + re.escape(word) + r"\b", help_of(program), re.M):
                continue
            faults.append(f"`{command}`: scripts/{name} does not take \"{word}\"")
    for fault in faults:
        print(fault)
    print(f"{len(commands)} commands read, {len(faults)} wrong")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
