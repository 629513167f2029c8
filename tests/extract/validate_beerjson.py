#!/usr/bin/env python3
"""Validates BeerJSON documents against the official BeerJSON 1.0 schema.

usage: validate_beerjson.py SCHEMA_DIR FILE...
Exit status 0 when every file is valid, 1 when one is not (each error is printed).
"""
import json
import pathlib
import sys

import jsonschema
import referencing


def registry(schema_dir):
    resources = []
    for path in sorted(pathlib.Path(schema_dir).glob("*.json")):
        schema = json.loads(path.read_text(encoding="utf-8"))
        resources.append((schema["$id"], referencing.Resource.from_contents(schema)))
    return referencing.Registry().with_resources(resources)


def main(schema_dir, files):
    schemas = registry(schema_dir)
    root = json.loads((pathlib.Path(schema_dir) / "beer.json").read_text(encoding="utf-8"))
    validator = jsonschema.Draft7Validator(root, registry=schemas)
    valid = True
    for name in files:
        document = json.loads(pathlib.Path(name).read_text(encoding="utf-8"))
        for error in validator.iter_errors(document):
            print(f"{name}: {error.json_path}: {error.message}")
            valid = False
    return 0 if valid else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
