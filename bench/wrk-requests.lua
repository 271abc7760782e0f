-- wrk script for the server bench: every connection sends the requests of a file in turn
-- (one form body per line, for POSTs), checks each answer and writes the counts at the end.
--   BENCH_METHOD   GET or POST (default GET)
--   BENCH_PATH     the path asked for
--   BENCH_BODIES   file of form bodies, one per line (POST)
--   BENCH_EXPECT   a Lua pattern every answer's body must match (default: any 200 answer)
--   BENCH_RESULT   file the figures are written to: ok failed requests errors seconds p50_ms p99_ms
--   BENCH_SPREAD   "FIRST TOTAL": this wrk's threads are FIRST+1.. of TOTAL threads (all wrk
--                  processes together); each starts its own stretch of the bodies, so the
--                  requests in flight name different accounts rather than the same few

local method = os.getenv("BENCH_METHOD") or "GET"
local path = os.getenv("BENCH_PATH") or "/"
local expect = os.getenv("BENCH_EXPECT")
if expect == "" then expect = nil end
local threads = {}
local requests = {}
local next_request = 0
ok = 0
failed = 0

function setup(thread)
  table.insert(threads, thread)
  thread:set("first", #threads)
end

function init(args)
  local bodies = {}
  local file = os.getenv("BENCH_BODIES")
  if file and file ~= "" then
    for line in io.lines(file) do table.insert(bodies, line) end
  end
  local headers = {["Content-Type"] = "application/x-www-form-urlencoded"}
  if #bodies == 0 then
    table.insert(requests, wrk.format(method, path, headers, nil))
  else
    for _, body in ipairs(bodies) do table.insert(requests, wrk.format(method, path, headers, body)) end
  end
  next_request = first or 0
  local spread_first, spread_total = string.match(os.getenv("BENCH_SPREAD") or "", "^(%d+) (%d+)$")
  if spread_first and first then
    next_request = math.floor((tonumber(spread_first) + first - 1) * #requests / tonumber(spread_total))
  end
end

function request()
  next_request = next_request + 1
  return requests[next_request % #requests + 1]
end

function response(status, headers, body)
  if status == 200 and (expect == nil or string.find(body, expect)) then
    ok = ok + 1
  else
    failed = failed + 1
  end
end

function done(summary, latency, requests)
  local good, bad = 0, 0
  for _, thread in ipairs(threads) do
    good = good + thread:get("ok")
    bad = bad + thread:get("failed")
  end
  local e = summary.errors
  local errors = e.connect + e.read + e.write + e.timeout
  local out = assert(io.open(os.getenv("BENCH_RESULT"), "w"))
  out:write(string.format("%d %d %d %d %.3f %.2f %.2f\n", good, bad, summary.requests, errors,
    summary.duration / 1e6, latency:percentile(50) / 1000, latency:percentile(99) / 1000))
  out:close()
end
