// The same seeded headless run natively and in WebAssembly (under Node): every `hash` record
// of the two traces must agree, 20,000 frames by default.
//   node --no-experimental-fetch hashes_test.mjs NATIVE WASM_JS ASSETS [FRAMES] [SEED]
// Exit 0 when they agree, 1 naming the first frame where they part, 77 when NIGHTFALL_WEB=0.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

if (process.env.NIGHTFALL_WEB === "0") {
  console.log("web tests skipped (NIGHTFALL_WEB=0)");
  process.exit(77);
}
const [native, wasm, assets, frames = "20000", seed = "3"] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), "nightfall-hashes-"));
const args = ["--headless", "--scene", "GameScene", "--autoplay", "--seed", seed,
              "--frames", frames, "--fixed-dt", "0.0166667", "--assets", assets];

function hashes(name, command, commandArgs) {
  const trace = join(work, name + ".jsonl");
  const run = spawnSync(command, [...commandArgs, ...args, "--trace", trace], {
    env: { ...process.env, XDG_DATA_HOME: join(work, name), XDG_CONFIG_HOME: join(work, name) },
    encoding: "utf8", maxBuffer: 64 << 20 });
  if (run.status !== 0) {
    throw new Error(name + " run failed (" + run.status + "): " + (run.stderr || "").slice(-2000));
  }
  return readFileSync(trace, "utf8").split("\n").filter((l) => l.includes('"type":"hash"'))
    .map((l) => JSON.parse(l)).map((r) => [r.frame, r.hash]);
}

function compare() {
  const a = hashes("native", native, []);
  const b = hashes("wasm", process.execPath, ["--no-experimental-fetch", wasm]);
  if (a.length === 0) {
    console.log("the native run wrote no hash records");
    return 1;
  }
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    const x = a[i] || ["-", "none"];
    const y = b[i] || ["-", "none"];
    if (x[0] !== y[0] || x[1] !== y[1]) {
      console.log("hashes part at record " + i + ": native frame " + x[0] + " " + x[1] +
                  ", wasm frame " + y[0] + " " + y[1]);
      return 1;
    }
  }
  console.log("hashes: " + a.length + " records agree over " + frames + " frames (seed " + seed + ")");
  return 0;
}

let status = 1;
try {
  status = compare();
} catch (error) {
  console.log(error.message);
} finally {
  rmSync(work, { recursive: true, force: true });
}
process.exit(status);
