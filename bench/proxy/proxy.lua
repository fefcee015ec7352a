-- wrk through an HTTP proxy: the request line carries the absolute URL.
-- TARGET: the path or absolute URL to ask for; KEEP=1 keeps connections.
wrk.method = "GET"
wrk.path = os.getenv("TARGET")
if os.getenv("KEEP") == "1" then
  wrk.headers["Proxy-Connection"] = "keep-alive"
else
  wrk.headers["Connection"] = "close"
end
