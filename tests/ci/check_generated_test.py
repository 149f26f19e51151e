#!/usr/bin/env python3
"""The check of the generated files: a copy of the tree's generators and generated files
passes, and so does a seed gone (the fuzz build's merge keeps a subset of the candidates); a
drawing edited by hand, a seed the generator does not make and a seed whose bytes changed each
fail with a line naming the file.

Usage: check_generated_test.py GTD_BINARY MAKE_LARGE_ROOT"""
import pathlib
import shutil
import subprocess
import sys
import tempfile

REPO = pathlib.Path(__file__).resolve().parents[2]
CHECK = REPO / ".ci" / "check_generated"


def copy_of_tree(root):
    shutil.copytree(REPO / "data" / "forms", root / "data" / "forms")
    shutil.copytree(REPO / "fuzz" / "corpus", root / "fuzz" / "corpus")
    shutil.copy(REPO / "fuzz" / "make_corpus", root / "fuzz" / "make_corpus")


def run(root, gtd, make_large_root):
    return subprocess.run([sys.executable, str(CHECK), "--root", str(root), gtd, make_large_root],
                          capture_output=True, text=True)


def first_seed(root, target):
    return sorted((root / "fuzz/corpus" / target).iterdir())[0]


def main(gtd, make_large_root):
    failures = []
    cases = [
        # (what is changed, the change, the path the failure names, or None: it passes)
        ("nothing", lambda root: None, None),
        ("lost seed", lambda root: first_seed(root, "law_text").unlink(), None),
        ("drawing", lambda root: (root / "data/forms/td1.txt").write_text("edited\n"),
         "data/forms/td1.txt"),
        ("extra seed", lambda root: (root / "fuzz/corpus/text_form/found-once").write_bytes(b"\1"),
         "fuzz/corpus/text_form/found-once"),
        ("changed seed", lambda root: first_seed(root, "text_form").write_bytes(b"\1"),
         "fuzz/corpus/text_form/"),
    ]
    for what, change, named in cases:
        with tempfile.TemporaryDirectory() as scratch:
            root = pathlib.Path(scratch)
            copy_of_tree(root)
            change(root)
            result = run(root, gtd, make_large_root)
            if named is None and result.returncode != 0:
                failures.append(f"{what}: fails\n{result.stdout}{result.stderr}")
            if named is not None and (result.returncode != 1 or named not in result.stdout):
                failures.append(f"{what}: exit {result.returncode}, no line naming {named}\n"
                                f"{result.stdout}{result.stderr}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
